#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, then the
# sanitizer build of the libraries that have no windows, both with warnings
# as errors. The normal build is the one scripts/run.sh starts: optimised,
# without debug information (which costs a third of the compile time).
# Each step prints its wall and CPU time, and the run ends with a table of
# them (scripts/timing.sh).
#
# The builds of the run, each compiling only what its steps use:
# - build: GCC, Release, everything (program, tests, benchmarks); its tests.
# - build-sanitize (scripts/configure-sanitize.sh): clang, AddressSanitizer
#   and UndefinedBehaviorSanitizer; first without windows for every test it
#   has and the fuzz targets (20-fuzz.sh), then with them for the program's
#   process tests (60-program-asan.sh).
# - build-clang (25-clang.sh): clang, Release, the program and the tests of
#   the code without windows.
# - build-tsan (40-analysis-tsan.sh): GCC, ThreadSanitizer, four tests.
# All but build-clang precompile the libraries' common headers
# (PELMORAN_PCH); build-clang compiles every library source without them,
# so a forgotten include still fails the run. ccache caches the compiles
# with precompiled headers only when it is sloppy about their time stamps.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
source scripts/timing.sh
source scripts/steps.sh
started=$(date +%s%N)
PELMORAN_STEP_LOG=$(mktemp)
export PELMORAN_STEP_LOG
trap 'pelmoran_step_table "$started"; rm -f "$PELMORAN_STEP_LOG"' EXIT
step setup bash scripts/setup.sh
jobs=$(nproc)
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros

step "release: configure" cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPELMORAN_PCH=ON -DPELMORAN_WERROR=ON >/dev/null
step "release: build" cmake --build build -j "$jobs"
step "release: tests" run_ctest --test-dir build --output-on-failure -j "$jobs"

step "sanitize: configure" bash scripts/configure-sanitize.sh OFF
step "sanitize: build" cmake --build build-sanitize -j "$jobs"
step "sanitize: tests" run_ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# Further checks of single subsystems (fuzzing, a real X display, interop
# with independent clients): one script each, run in name order.
for script in scripts/test.d/*.sh; do
  [ -e "$script" ] || continue
  step "$(basename "$script" .sh)" bash "$script"
done

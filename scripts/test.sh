#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, then the
# sanitizer build of the libraries that have no windows, both with warnings
# as errors. The normal build is the one scripts/run.sh starts: optimised,
# without debug information (which costs a third of the compile time).
# Each step prints its wall and CPU time, and the run ends with a table of
# them (scripts/timing.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
source scripts/timing.sh
started=$(date +%s%N)
PELMORAN_STEP_LOG=$(mktemp)
export PELMORAN_STEP_LOG
trap 'pelmoran_step_table "$started"; rm -f "$PELMORAN_STEP_LOG"' EXIT
step setup bash scripts/setup.sh
jobs=$(nproc)

step "release: configure" cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPELMORAN_WERROR=ON >/dev/null
step "release: build" cmake --build build -j "$jobs"
step "release: tests" ctest --test-dir build --output-on-failure -j "$jobs"

step "asan: configure" cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DPELMORAN_SANITIZE=ON -DPELMORAN_GUI=OFF -DPELMORAN_BENCH=OFF -DPELMORAN_WERROR=ON >/dev/null
step "asan: build" cmake --build build-asan -j "$jobs"
step "asan: tests" ctest --test-dir build-asan --output-on-failure -j "$jobs"

# Further checks of single subsystems (fuzzing, a real X display, interop
# with independent clients): one script each, run in name order.
for script in scripts/test.d/*.sh; do
  [ -e "$script" ] || continue
  step "$(basename "$script" .sh)" bash "$script"
done

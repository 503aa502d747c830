#!/usr/bin/env bash
# The analysis core's process-wide state (lock creation, the FFT work-block
# pool, the noise generator) under ThreadSanitizer: only the tests that race
# first uses from several threads, those of long generator runs shared among
# threads, and the splitting of passes itself, in a build of their own.
# Line tables are all the debug information a report needs.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
cd "$top"
source scripts/timing.sh
source scripts/steps.sh
names=(ManyThreads Concurrent EqualOnePass SplitWork)
labels='analysis_(core|fft|generators)_tests|containers_tests'
step "tsan: configure" cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DPELMORAN_PCH=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" \
  -DPELMORAN_GUI=OFF -DPELMORAN_BENCH=OFF -DPELMORAN_WERROR=ON >/dev/null
step "tsan: build" cmake --build build-tsan -j "$(nproc)" --target analysis_core_tests analysis_fft_tests \
  analysis_generators_tests containers_tests
# Each name selects tests of its own: the run would not notice one that
# selects nothing beside the others.
for name in "${names[@]}"; do
  listed=$(ctest --test-dir build-tsan -N -R "$name" -L "$labels")
  grep -q '^Total Tests: [1-9]' <<<"$listed" ||
    { echo "tsan: no test of $labels is named like $name" >&2; exit 1; }
done
pattern=$(IFS='|'; echo "${names[*]}")
TSAN_OPTIONS="halt_on_error=1" step "tsan: tests" run_ctest --test-dir build-tsan --output-on-failure \
  -R "$pattern" -L "$labels"

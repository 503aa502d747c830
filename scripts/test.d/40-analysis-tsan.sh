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
# The test programs, each a label of its tests.
programs=(analysis_core_tests analysis_fft_tests analysis_generators_tests containers_tests)
step "tsan: configure" cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DPELMORAN_PCH=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" \
  -DPELMORAN_GUI=OFF -DPELMORAN_BENCH=OFF -DPELMORAN_WERROR=ON >/dev/null
step "tsan: build" cmake --build build-tsan -j "$(nproc)" --target "${programs[@]}"
# run_ctest fails when a name selects no test of the programs, or a program
# none of the names: neither would be noticed beside the others.
TSAN_OPTIONS="halt_on_error=1" step "tsan: tests" run_ctest --test-dir build-tsan --output-on-failure \
  -R "$(IFS='|'; echo "${names[*]}")" -L "^($(IFS='|'; echo "${programs[*]}"))\$"

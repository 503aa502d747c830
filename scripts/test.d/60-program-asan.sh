#!/usr/bin/env bash
# The program as a process under AddressSanitizer: its ways out (menu, close
# box, a failed start) and its rest. The sanitizer build of scripts/test.sh
# (scripts/configure-sanitize.sh) is taken on with the windows switched on:
# its libraries without windows are already compiled, so only the window
# side, the program and that test are built here.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
cd "$top"
source scripts/timing.sh
source scripts/steps.sh
step "program asan: configure" bash scripts/configure-sanitize.sh ON
step "program asan: build" cmake --build build-sanitize -j "$(nproc)" --target pelmoran pelmoran_process_tests
step "program asan: tests" run_ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" \
  -L pelmoran_process_tests

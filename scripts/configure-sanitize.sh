#!/usr/bin/env bash
# Configures the run's one sanitizer build, build-sanitize: clang with
# AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets on and
# the libraries they fuzz built with libFuzzer's coverage. Three steps share
# its objects: scripts/test.sh builds it without windows and runs every test
# it has; scripts/test.d/20-fuzz.sh fuzzes its targets; and
# scripts/test.d/60-program-asan.sh switches the windows on and builds only
# the window side, the program and its process tests. -O1 as the sanitizers'
# own documentation advises, with line tables only: a report needs file and
# line, nothing more of the debug information. The libraries precompile
# their common headers (PELMORAN_PCH); the clang build (25-clang.sh), without
# them, shows a forgotten include.
# Usage: scripts/configure-sanitize.sh ON|OFF (the window side).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
gui=${1:?"usage: $0 ON|OFF (the window side)"}
cmake -S "$top" -B "$top/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" -DCMAKE_C_FLAGS_DEBUG="-O1 -gline-tables-only" \
  -DPELMORAN_SANITIZE=ON -DPELMORAN_FUZZ=ON -DPELMORAN_GUI="$gui" -DPELMORAN_BENCH=OFF \
  -DPELMORAN_PCH=ON -DPELMORAN_WERROR=ON >/dev/null

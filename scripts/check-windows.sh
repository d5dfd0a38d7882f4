#!/usr/bin/env bash
# Compiles and links the Windows side of the platform layer with the mingw-w64 cross compiler.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${WIN_BUILD_DIR:-$here/build-windows}
cmake -S "$here/platform" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"
echo "Windows platform layer: compiled and linked"

#!/bin/sh
# Builds the copy benchmark (optimised, with debug information) and runs it; arguments go to the benchmark,
# e.g. bench/run.sh --rounds 3 --folder /mnt/scratch. Trees and copies go to /dev/shm unless told otherwise.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSEL_BENCH_BUILD:-"$root/build-bench"}
for tool in cmake rsync cp; do
    command -v "$tool" >/dev/null || { echo "bench/run.sh: $tool is needed" >&2; exit 2; }
done
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
fi
cmake --build "$build" --target tessel-bench --parallel "$(nproc)" >/dev/null
exec "$build/bench/tessel-bench" "$@"

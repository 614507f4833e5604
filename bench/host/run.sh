#!/usr/bin/env bash
# Builds and runs a host benchmark against the core library of a build tree:
#   bash bench/host/run.sh        pak writing and reading, asset scan (host_bench.cpp)
#   bash bench/host/run.sh save   a project save of 400 files (save_bench.cpp), on the build tree's
#                                 disk, never tmpfs: the syncs are what a save costs
# POKIRA_BUILD names the build tree, default build/.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build="${POKIRA_BUILD:-$root/build}"
if [ ! -f "$build/CMakeCache.txt" ]; then cmake -S "$root" -B "$build" >/dev/null; fi
cmake --build "$build" --target pokira_core >/dev/null

if [ "${1:-}" = save ]; then
  binary="$build/save_bench"
  g++ -std=c++20 -O2 -I"$root/host/core" "$root/bench/host/save_bench.cpp" "$build/host/libpokira_core.a" \
    -lcrypto -lbrotlidec -lzip -o "$binary"
  exec "$binary" "$build/save-bench-work" "$root/bench/host/save_floor.py"
fi
binary="$build/host_bench"
g++ -std=c++20 -O2 -I"$root/host/core" -I"$build/generated" "$root/bench/host/host_bench.cpp" \
  "$build/host/libpokira_core.a" -lcrypto -lbrotlidec -o "$binary"
exec "$binary"

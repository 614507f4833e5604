#!/usr/bin/env bash
# Builds and runs the project save benchmark against the core library of a build tree, on the disk
# of the build tree (never tmpfs: the syncs are what a save costs).
# Usage: bash bench/host/save.sh   (POKIRA_BUILD names the build tree, default build/)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build="${POKIRA_BUILD:-$root/build}"
if [ ! -f "$build/CMakeCache.txt" ]; then cmake -S "$root" -B "$build" >/dev/null; fi
cmake --build "$build" --target pokira_core >/dev/null

binary="$build/save_bench"
g++ -std=c++20 -O2 -I"$root/host/core" "$root/bench/host/save_bench.cpp" "$build/host/libpokira_core.a" \
  -lcrypto -lbrotlidec -lzip -o "$binary"
exec "$binary" "$build/save-bench-work" "$root/bench/host/save_floor.py"

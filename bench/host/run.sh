#!/usr/bin/env bash
# Builds and runs the host benchmark (pak writing and reading, asset scan) against the core library
# of a build tree. Usage: bash bench/host/run.sh   (POKIRA_BUILD names the build tree, default build/)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build="${POKIRA_BUILD:-$root/build}"
if [ ! -f "$build/CMakeCache.txt" ]; then cmake -S "$root" -B "$build" >/dev/null; fi
cmake --build "$build" --target pokira_core >/dev/null

binary="$build/host_bench"
g++ -std=c++20 -O2 -I"$root/host/core" -I"$build/generated" "$root/bench/host/host_bench.cpp" \
  "$build/host/libpokira_core.a" -lcrypto -lbrotlidec -o "$binary"
exec "$binary"

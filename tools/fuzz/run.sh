#!/usr/bin/env bash
# Builds the libFuzzer targets of the host with clang and runs each for a bounded time, then reports
# the executions and crashes of each. Not part of the test command.
# Usage: bash tools/fuzz/run.sh [seconds per target, default 60]
set -euo pipefail

seconds="${1:-60}"
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work="${POKIRA_FUZZ_DIR:-${TMPDIR:-/tmp}/pokira-fuzz}"
core="$root/host/core"

if ! command -v clang++ >/dev/null; then
  echo "Installing clang (libFuzzer comes with it)"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq clang </dev/null
fi

mkdir -p "$work"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$core")

declare -A sources=(
  [pak_payload]="$core/pak_payload.cpp $core/utf8_text.cpp"
  [request_path]="$core/scheme_response.cpp $core/paths.cpp $core/utf8_text.cpp $core/file_read.cpp $core/file_extension.cpp"
)

seed() {
  local target=$1 corpus=$2
  mkdir -p "$corpus"
  case "$target" in
    pak_payload)
      # one entry "project.json" holding "{}", and an empty payload
      printf '\x01\x00\x00\x00\x0c\x00\x00\x00project.json\x02\x00\x00\x00{}' >"$corpus/one_entry"
      printf '\x00\x00\x00\x00' >"$corpus/no_entries"
      ;;
    request_path)
      printf '/assets/kiln/bg.png' >"$corpus/plain"
      printf '/%%2e%%2e%%5Csecret' >"$corpus/parent"
      printf '//C:%%5Cx/%%E3%%81%%82' >"$corpus/drive"
      ;;
  esac
}

status=0
for target in pak_payload request_path; do
  binary="$work/${target}_fuzz"
  # shellcheck disable=SC2086
  clang++ "${flags[@]}" "$root/tools/fuzz/${target}_fuzz.cpp" ${sources[$target]} -o "$binary"
  corpus="$work/$target-corpus"
  artifacts="$work/$target-artifacts/"
  rm -rf "$artifacts"
  mkdir -p "$artifacts"
  seed "$target" "$corpus"
  log="$work/$target.log"
  set +e
  "$binary" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" >"$log" 2>&1
  set -e
  runs=$(grep -oE 'Done [0-9]+ runs in [0-9]+ second' "$log" | grep -oE '[0-9]+ runs' | grep -oE '[0-9]+' || true)
  crashes=$(find "$artifacts" -type f | wc -l)
  echo "$target: ${runs:-0} executions in ${seconds} s, $crashes crashes (log: $log)"
  if [ "$crashes" -ne 0 ] || [ -z "$runs" ]; then status=1; fi
done
exit "$status"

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

mkdir -p "$work/generated" "$work/core"
# Fuzzing needs a pak key, not the build's: any 32 bytes do, and this one is never used elsewhere.
printf '#pragma once\nnamespace pokira {\ninline constexpr char kPakKeyHex[] = "%s";\n}\n' \
  "$(printf '0f%.0s' $(seq 32))" >"$work/generated/pak_key.hpp"
sanitizers=(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
flags=(-std=c++20 -O1 -g "${sanitizers[@]}" -I"$core" -I"$work/generated")

# The whole host core is built once with the fuzzer's instrumentation and linked into each target.
echo "Building the host core for fuzzing"
find "$core" -name '*.cpp' -print0 | xargs -0 -P "$(nproc)" -I{} sh -c \
  'clang++ "$@" -fsanitize=fuzzer-no-link -c "{}" -o "'"$work"'/core/$(basename "{}" .cpp).o"' _ "${flags[@]}"
rm -f "$work/libcore.a"
ar rcs "$work/libcore.a" "$work"/core/*.o
# An archive, so that each target takes only the parts of the core it reaches.
libraries=("$work/libcore.a" -lcrypto -lbrotlidec -lzip)

targets=(pak_payload pak_open request_path bridge_message png_header last_project export_checks command_line)

seed() {
  local target=$1 corpus=$2
  mkdir -p "$corpus"
  case "$target" in
    pak_payload)
      # one entry "project.json" holding "{}", and an empty payload
      printf '\x01\x00\x00\x00\x0c\x00\x00\x00project.json\x02\x00\x00\x00{}' >"$corpus/one_entry"
      printf '\x00\x00\x00\x00' >"$corpus/no_entries"
      ;;
    pak_open)
      printf '\x01\x00\x00\x00\x0c\x00\x00\x00project.json\x02\x00\x00\x00{}' >"$corpus/one_entry"
      printf 'POKRPAK1\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00' >"$corpus/header_only"
      ;;
    request_path)
      printf '/assets/kiln/bg.png' >"$corpus/plain"
      printf '/%%2e%%2e%%5Csecret' >"$corpus/parent"
      printf '//C:%%5Cx/%%E3%%81%%82' >"$corpus/drive"
      ;;
    bridge_message)
      printf '{"cmd":"save_project_file","args":{"relPath":"scenes/a.json","contents":"{}"}}' >"$corpus/save"
      printf '{"cmd":"prune_backups","args":{"keep":20.0}}' >"$corpus/prune"
      printf 'https://example.com/' >"$corpus/link"
      printf 'pokira://app/studio.html' >"$corpus/own"
      ;;
    png_header)
      printf '\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x01\x00\x00\x00\x00\x80\x08\x06' >"$corpus/png"
      ;;
    last_project)
      printf '\xef\xbb\xbf/home/author/games/kiln\r\n' >"$corpus/bom"
      printf '  \t\n' >"$corpus/blank"
      ;;
    export_checks)
      printf ' Kiln: Fire? .\n/home/author/out' >"$corpus/title"
      printf '{"meta":{"exeName":"gamedata","title":"x"}}' >"$corpus/project"
      ;;
    command_line)
      printf -- '--export\0/tmp/out\0--release\0/home/author/kiln' >"$corpus/export"
      printf -- '--automation\0/home/author/kiln' >"$corpus/automation"
      ;;
  esac
}

status=0
for target in "${targets[@]}"; do
  binary="$work/${target}_fuzz"
  clang++ "${flags[@]}" -fsanitize=fuzzer "$root/tools/fuzz/${target}_fuzz.cpp" "${libraries[@]}" -o "$binary"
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

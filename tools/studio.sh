#!/usr/bin/env bash
# The run command: builds what is missing and opens the studio. Without a project argument it opens the
# last project; on the very first run it copies the built-in sample into the user's own project folder
# first, so that what the author edits and saves is theirs and never part of the checkout or the build.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "画面（DISPLAY / WAYLAND_DISPLAY）がありません。Pokira Studio はウィンドウを開くため、画面が必要です。" >&2
  echo "画面のない環境では Xvfb の上で起動できます: xvfb-run -a bash tools/studio.sh" >&2
  exit 1
fi

exe="$POKIRA_BUILD/host/pokira-player"
sample_copy="$HOME/PokiraStudio/sample"

# The host remembers the project opened last in last_project.txt beside itself.
remembered_project() {
  local file="$POKIRA_BUILD/host/last_project.txt" folder
  [ -f "$file" ] || return 1
  folder=$(sed -e '1s/^\xEF\xBB\xBF//' -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' "$file" | head -n 1)
  [ -n "$folder" ] && [ -f "$folder/project.json" ]
}

if [ $# -eq 0 ] && ! remembered_project; then
  if [ ! -f "$sample_copy/project.json" ]; then
    mkdir -p "$sample_copy"
    (cd "$POKIRA_ROOT/sample" && tar --exclude=./README.md -cf - .) | (cd "$sample_copy" && tar -xf -)
    echo "見本のプロジェクトを写しました: $sample_copy"
  fi
  echo "プロジェクト: $sample_copy"
  set -- "$sample_copy"
fi
exec "$exe" "$@"

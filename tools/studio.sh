#!/usr/bin/env bash
# The run command: builds what is missing and opens the main window.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "画面（DISPLAY / WAYLAND_DISPLAY）がありません。Pokira Studio はウィンドウを開くため、画面が必要です。" >&2
  echo "画面のない環境では Xvfb の上で起動できます: xvfb-run -a bash tools/studio.sh" >&2
  exit 1
fi
exec "$POKIRA_BUILD/host/pokira-player" "$@"

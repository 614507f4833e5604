#!/usr/bin/env bash
# The studio shell's benchmarks: start-up against the player in the desktop window, and selection, typing,
# undo and tree updates at 1×, 10× and 100× the sample in Chromium and WebKitGTK; search and the history
# pane at 1× and 10× in Chromium, and the difference of two runs of the sample. Usage: bash bench/studio/run.sh
# (after a build; POKIRA_PLAYER_BINARY names another host than build/host/pokira-player).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# The page benchmarks import the browser tests' TypeScript helpers, so they run bundled; inside
# node_modules/ the bundle resolves its packages from the root's, and the helpers keep their own folder.
run_bundled() {
  local runner="$root/node_modules/.cache/studio-bench/$1.mjs"
  "$root/node_modules/.bin/esbuild" "$root/bench/studio/$1.ts" --bundle --platform=node --format=esm --target=node20 \
    --packages=external --log-level=warning --define:import.meta.dirname="\"${STUDIO_ROOT:-$root}/tests/browser\"" --outfile="$runner"
  (cd "$root" && xvfb-run -a node "$runner" "$root")
}
run_bundled selection
run_bundled searchAndHistory
(cd "$root" && node bench/run.mjs bench/studio/versionDiff.bench.ts)
(cd "$root" && xvfb-run -a node bench/studio/startup.mjs)

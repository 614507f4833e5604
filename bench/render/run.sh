#!/usr/bin/env bash
# Rendering benchmark: our Engine and sprite batcher against PixiJS, in Chromium and in the player's
# WebKitGTK window, under a virtual display. Usage: bash bench/render/run.sh
# Needs `npm install` run once in bench/render (PixiJS); POKIRA_PLAYER_BINARY names the host to use
# (default build/host/pokira-player; the player figures run a release export of the sample made with
# it). POKIRA_BENCH_ONLY=player prints the player figures alone.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
if [ ! -d "$here/node_modules/pixi.js" ]; then
  echo "PixiJS is missing: run npm install in bench/render first" >&2
  exit 2
fi

# The runner imports the browser tests' TypeScript harness, so it runs bundled; node_modules/ keeps the
# bundle out of the tree and lets its packages resolve from the root's node_modules.
runner="$here/node_modules/.cache/render-bench/runBench.mjs"
"$root/node_modules/.bin/esbuild" "$here/runBench.mjs" --bundle --platform=node --format=esm --target=node20 \
  --packages=external --log-level=warning --outfile="$runner"
# The screen holds a 1600 × 980 window at ratio 2.
exec xvfb-run -a -s "-screen 0 3840x2160x24" node "$runner" "$root"

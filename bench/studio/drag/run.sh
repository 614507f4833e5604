#!/usr/bin/env bash
# Canvas drag benchmark: one drag frame (the gesture's document update, the engine taking the documents
# and one render) against one plain render of the same scene, in Chromium. Usage: bash bench/studio/drag/run.sh
# The memory that drag gestures hold in the history is measured apart, in node: dragHistory.bench.ts.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../../.." && pwd)
# The runner imports the browser tests' TypeScript harness, so it runs bundled, outside the tree.
runner="$root/node_modules/.cache/drag-bench/runDragBench.mjs"
"$root/node_modules/.bin/esbuild" "$here/runDragBench.mjs" --bundle --platform=node --format=esm --target=node20 \
  --packages=external --log-level=warning --outfile="$runner"
exec node "$runner" "$root"

#!/usr/bin/env bash
# Inspector benchmark: a field change (store edit, the preview engine's applyData, one render) against one
# plain render, and the time to open each form of the sample, in Chromium. Usage: bash bench/studio/inspector/run.sh
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../../.." && pwd)
# The runner imports the browser tests' TypeScript harness, so it runs bundled; inside node_modules/ the
# bundle's packages resolve from the root's node_modules.
runner="$root/node_modules/.cache/inspector-bench/runBench.mjs"
"$root/node_modules/.bin/esbuild" "$here/runBench.mjs" --bundle --platform=node --format=esm --target=node20 \
  --packages=external --log-level=warning --outfile="$runner"
node "$runner" "$root"

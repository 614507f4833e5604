#!/usr/bin/env bash
# The test command: builds what is missing and runs every test under one CTest run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

cd "$POKIRA_BUILD"
exec ctest --output-on-failure --timeout 600

#!/usr/bin/env bash
# The test command: builds what is missing and runs every test under one CTest run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

cd "$POKIRA_BUILD"
# The suites run side by side: each test picks its own free ports, folders and browser profile.
exec ctest --output-on-failure --timeout 600 -j"$(nproc)"

#!/usr/bin/env bash
# Runs a Windows program in the project's Wine prefix (used by CTest too).
# Its standard output reaches Linux with Windows line ends: they are made
# plain, so that CTest reads the lists of test cases and the results as it
# would read them from a native program.
set -o pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
wine_prefix_ready
"$WINE" "$@" | tr -d '\r'

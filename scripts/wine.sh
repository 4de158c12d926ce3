#!/usr/bin/env bash
# Runs a Windows program in the project's Wine prefix (used by CTest too).
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
wine_prefix_ready
exec "$WINE" "$@"

#!/usr/bin/env bash
# Runs a 32-bit Windows program in the project's Wine prefix (used by CTest
# for the 32-bit test suite, and by the end-to-end tests).
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
wine_prefix_ready
exec "$WINE32" "$@"

#!/usr/bin/env bash
# Runs a Windows program in the project's Wine prefix (used by CTest too).
# Its standard output reaches Linux with Windows line ends: they are made
# plain, so that CTest reads the lists of test cases and the results as it
# would read them from a native program.
# A program that fails says why: its exit status and Wine's own error
# messages (kept aside while it runs, shown only then) follow its output.
set -o pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
wine_prefix_ready
messages=$(mktemp)
trap 'rm -f "$messages"' EXIT
# Wine's errors, not its notes on what it does not implement.
WINEDEBUG="${MIHARUKA_WINEDEBUG:-err+all,fixme-all,warn-all}" "$WINE" "$@" 2>"$messages" | tr -d '\r'
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ]; then
  echo "wine.sh: $1 ended with exit status $status"
  if [ -s "$messages" ]; then
    echo "wine.sh: Wine's messages (the last 60 lines):"
    tail -n 60 "$messages"
  fi
fi
exit "$status"

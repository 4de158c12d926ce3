#!/usr/bin/env bash
# Starts the 64-bit program under Wine, on $DISPLAY when there is one, or
# on a virtual screen with a tray that can be looked at through screenshots.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
source "$ROOT/scripts/wine-env.sh"
source "$ROOT/scripts/xsession.sh"

virtual=0
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  start_virtual_display 90
  virtual=1
  trap stop_virtual_display EXIT
  cat <<EOT
No display: ミハルカ runs on the virtual screen $DISPLAY (1280x800) with a tray at the bottom right.
  look at it:   DISPLAY=$DISPLAY import -window root /tmp/miharuka.png
  its tray icon: DISPLAY=$DISPLAY xdotool search --class trayer
  stop it:      Ctrl+C, or its tray menu's 終了(E)
EOT
fi

wine_prefix_ready
if [ "$virtual" -eq 1 ]; then wine_frames_drawn_by wine; else wine_frames_drawn_by manager; fi
# Its set.ini and words.txt are kept beside the program, in build/x64.
"$WINE" "$ROOT/build/x64/miharuka.exe"
"$WINESERVER" -w || true

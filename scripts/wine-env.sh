# Sourced: the private Wine prefix of this checkout, in the Japanese locale
# the program is made for (code page 932).
ROOT="${ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
export WINEPREFIX="${WINEPREFIX:-$ROOT/build/wineprefix}"
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko download prompts in a closed network.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export LANG="${MIHARUKA_LANG:-ja_JP.UTF-8}"
export LC_ALL="$LANG"
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver

wine_prefix_ready() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$WINE" wineboot -i >/dev/null 2>&1 || true
    # Japanese Windows has its proportional "ＭＳ Ｐゴシック"; Wine would put a
    # fixed-pitch face in its place, so give it the proportional IPA one.
    "$WINE" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ Ｐゴシック' /t REG_SZ /d IPAPGothic /f >/dev/null 2>&1 || true
    "$WINESERVER" -w
  fi
}

# Who draws the window frames: `wine_frames_drawn_by wine` on the virtual
# test screen, which has no window manager (Wine then draws the frames
# itself, as Windows does, and leaves the windows unmanaged), or
# `wine_frames_drawn_by manager` on a desktop whose window manager decorates
# and manages them.
wine_frames_drawn_by() {  # wine | manager
  local managed
  case "$1" in
    wine) managed=N ;;
    manager) managed=Y ;;
    *) echo "wine_frames_drawn_by: wine or manager, not '$1'" >&2; return 2 ;;
  esac
  "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d "$managed" /f >/dev/null 2>&1
  "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d "$managed" /f >/dev/null 2>&1
}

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
# The 32-bit loader, for the 32-bit program. Where the kernel runs no 32-bit
# code, it runs under qemu-i386 (scripts/deps.sh sets that up); it shares
# the 64-bit Wine server and prefix.
WINE32=/usr/lib/wine/wine
# Under qemu-i386, each start of the 32-bit Wine spent about a minute on the
# guest's address space above 2 GB, all of which qemu reserves by default: a
# 32-bit program has 2 GB, and Wine's own libraries fit in the quarter
# gigabyte above. A start then takes seconds (a new prefix, which starts
# many 32-bit programs, minutes less).
export QEMU_RESERVED_VA="${QEMU_RESERVED_VA:-0x90000000}"

wine_prefix_ready() {
  # 32-bit programs find their system DLLs in syswow64, which only a prefix
  # made while the 32-bit Wine can run gets filled (wineboot --update leaves
  # it empty): a prefix of ours made before is made again.
  if [ -f "$WINEPREFIX/system.reg" ] && [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ] &&
     "$WINE32" --version >/dev/null 2>&1; then
    case "$WINEPREFIX" in
      "$ROOT"/build/*)
        echo "wine: making $WINEPREFIX again, with its 32-bit half" >&2
        "$WINESERVER" -k 2>/dev/null || true
        "$WINESERVER" -w 2>/dev/null || true
        rm -rf "$WINEPREFIX" ;;
      *) echo "wine: $WINEPREFIX has no 32-bit half; 32-bit programs will not start in it" >&2 ;;
    esac
  fi
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    # With the 32-bit half under emulation this takes most of a minute.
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

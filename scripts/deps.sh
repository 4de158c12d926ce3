#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the program and the
# tests need and this machine lacks. Safe to run again: it only installs
# what is missing.
set -euo pipefail

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# The 32-bit program is tested too, under Wine's 32-bit half, an i386 package.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi

packages=(
  make cmake g++ python3
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  wine64 wine32:i386 qemu-user xvfb xauth trayer xdotool x11-utils xclip imagemagick procps
  fonts-ipafont fonts-ipaexfont locales python3-fonttools
  googletest libbenchmark-dev clang-14 libclang-rt-14-dev
  zip
  kanjidic-xml fonts-kanjistrokeorders edict
  # Practice sheets are printed in the tests to a PDF printer of a CUPS the
  # test starts; the 32-bit Wine reaches CUPS through the 32-bit library.
  cups printer-driver-cups-pdf poppler-utils libcups2:i386
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Japanese arguments and paths need the locale itself, not only its name;
# the English end-to-end tests run in the US one (code page 1252).
for wanted in ja_JP en_US; do
  if ! locale -a 2>/dev/null | grep -qi "^$wanted.utf8\$"; then
    $sudo sed -i "s/^# *$wanted.UTF-8 UTF-8/$wanted.UTF-8 UTF-8/" /etc/locale.gen
    grep -q "^$wanted.UTF-8 UTF-8" /etc/locale.gen || echo "$wanted.UTF-8 UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen >/dev/null
  fi
done

# Where the kernel runs no 32-bit code (these machines' kernels do not), it
# is told to hand 32-bit programs to user-mode emulation. Starting the 32-bit
# Wine loader under qemu-i386 by hand is not enough: Wine starts its
# processes, and the prefix's 32-bit half, through exec. The registration
# lasts until the machine restarts; this script makes it again.
if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
  binfmt=/proc/sys/fs/binfmt_misc
  [ -e "$binfmt/register" ] || $sudo mount -t binfmt_misc binfmt_misc "$binfmt"
  if [ ! -e "$binfmt/qemu-i386" ]; then
    # i386 ELF executables and shared objects; F: the kernel opens qemu now,
    # so it is found from any mount namespace.
    magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
    mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
    printf '%s' ":qemu-i386:M::$magic:$mask:$(command -v qemu-i386):F" | $sudo tee "$binfmt/register" >/dev/null
  fi
  if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
    echo "deps: the 32-bit Wine does not start, even through qemu-i386" >&2
    exit 1
  fi
fi

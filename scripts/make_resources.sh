#!/bin/sh
# Regenerates the icons and bitmaps in src/resources/ (they are committed;
# the build only reads them). Needs python3, ImageMagick and the IPAex
# Gothic font (Debian: python3 imagemagick fonts-ipaexfont-gothic).
# Extra arguments go to the generator, e.g. --preview build/previews
set -eu
exec python3 "$(dirname "$0")/make_resources.py" "$@"

#!/bin/sh
# Installs what tools/art needs to redraw the pictures (Debian packages only): pycairo draws
# them, pngquant turns them into palette pictures, zopflipng (zopfli) and advpng (advancecomp)
# recompress them losslessly.
# The pictures themselves are committed: building and playing the game need none of this.
set -e
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get install -y --no-install-recommends python3 python3-cairo pngquant zopfli advancecomp
# The generators run with the system interpreter, which sees the packaged pycairo.
/usr/bin/python3 -c "import cairo" && pngquant --version >/dev/null && command -v zopflipng >/dev/null \
  && advpng --version >/dev/null && echo "art tools ready: /usr/bin/python3 tools/art/make_art.py"

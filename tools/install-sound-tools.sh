#!/bin/sh
# Installs what the sound and particle generators need (Debian packages):
# lame encodes the MP3s and decodes them for the checks, sox is handy for listening
# and inspecting, python3-cairo draws the particle pictures and pngquant turns them into
# palette pictures.
set -e
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends lame sox python3 python3-cairo pngquant

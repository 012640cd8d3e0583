#!/usr/bin/env bash
# Builds the game for the browser (installing its tools the first time: Debian 12, as root) and
# serves it on 127.0.0.1.   ./web.sh [--port N] [--build-only]
set -euo pipefail
cd "$(dirname "$0")"
source scripts/web-build.sh

port=8080
build_only=0
while (($#)); do
  case $1 in
    --port) port=${2:?--port needs a number}; shift 2 ;;
    --port=*) port=${1#--port=}; shift ;;
    --build-only) build_only=1; shift ;;
    -h|--help) sed -n '2,3p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown argument $1 (try --help)" >&2; exit 2 ;;
  esac
done
if ! [[ $port =~ ^[0-9]+$ ]] || ((port < 1 || port > 65535)); then
  echo "web.sh: --port needs a number from 1 to 65535, not '$port'" >&2
  exit 2
fi

build_web
site=$WEB_BUILD_DIR/site
if ((build_only)); then
  echo "built: $site/"
  exit 0
fi
echo "Tiny Oven: http://127.0.0.1:$port/  (Ctrl-C stops)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"

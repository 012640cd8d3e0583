#!/usr/bin/env bash
# Builds the game for the browser (installing its tools the first time: Debian 12, as root) and
# serves it on 127.0.0.1.   ./web.sh [--port N] [--build-only | --no-build]
# WEB_BUILD_DIR (default build-web in the repository; a relative one is read from the current
# folder) is where it builds; the site is its site/.
set -euo pipefail
if [[ -n ${WEB_BUILD_DIR:-} && $WEB_BUILD_DIR != /* ]]; then WEB_BUILD_DIR=$PWD/$WEB_BUILD_DIR; fi
cd "$(dirname "$0")"
source scripts/web-build.sh

port=8080
build=1
serve=1
while (($#)); do
  case $1 in
    --port) port=${2:?--port needs a number}; shift 2 ;;
    --port=*) port=${1#--port=}; shift ;;
    --build-only) serve=0; shift ;;
    --no-build) build=0; shift ;;
    -h|--help) sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown argument $1 (try --help)" >&2; exit 2 ;;
  esac
done
if ! [[ $port =~ ^[0-9]+$ ]] || ((port < 1 || port > 65535)); then
  echo "web.sh: --port needs a number from 1 to 65535, not '$port'" >&2
  exit 2
fi

if ((build)); then build_web; fi
site=$(web_build_path)/site
if ((!serve)); then
  echo "built: $site/"
  exit 0
fi
if [[ ! -f $site/index.html ]]; then
  echo "web.sh: no site in $site/ (build it first: ./web.sh --build-only)" >&2
  exit 1
fi
echo "Tiny Oven: http://127.0.0.1:$port/  (Ctrl-C stops)"
# The program goes out as application/wasm, so the browser compiles it while it downloads; every
# answer says no-cache, so a rebuilt site is seen on the next reload.
exec python3 -c '
import functools, http.server, sys
class Site(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".data": "application/octet-stream", ".webmanifest": "application/manifest+json"}
    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()
server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), functools.partial(Site, directory=sys.argv[1]))
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
' "$site" "$port"

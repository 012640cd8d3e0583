# The browser build: its tools (Debian 12, as root, the first time) and the build itself.
# Sourced by web.sh; `build_web` leaves the page in build-web/site/ (or $WEB_BUILD_DIR/site/,
# relative to the repository or absolute).
# shellcheck shell=bash

source "$(dirname "${BASH_SOURCE[0]}")/deps.sh"

WEB_BUILD_DIR=${WEB_BUILD_DIR:-build-web}

# Debian's emscripten keeps its prebuilt system libraries in a read-only cache; it needs a
# writable copy of its own.
prepare_em_cache() {
  local cache=$1
  if [[ ! -f $cache/sysroot_install.stamp ]]; then
    echo "copying emscripten's cache to $cache"
    rm -rf "$cache.tmp"
    mkdir -p "$(dirname "$cache")"
    cp -r --reflink=auto /usr/share/emscripten/cache "$cache.tmp"
    chmod -R u+w "$cache.tmp"
    mv "$cache.tmp" "$cache"
  fi
  export EM_CACHE=$cache
  # Any value but the empty string (even 0) counts as frozen.
  export EM_FROZEN_CACHE=
  export NODE_PATH=/usr/share/nodejs
}

# Debian ships no pugixml.cpp and no zlib for emscripten; their source packages have them.
# apt runs with a private source list (deb-src lines made from this machine's own Debian
# entries) and private list and archive folders: /etc/apt is left as it is.
fetch_debian_source() {
  local package=$1 into=$2 apt=$2/.apt
  if compgen -G "$into/$package-*/" >/dev/null; then return 0; fi
  mkdir -p "$apt/sources" "$apt/lists/partial" "$apt/archives/partial"
  local entries
  entries=$(grep -lE '^URIs: .*debian' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  if [[ -n $entries ]]; then
    # shellcheck disable=SC2086
    sed 's/^Types: deb$/Types: deb-src/' $entries >"$apt/sources/debian.sources"
  else
    grep -E '^deb .*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt/sources/debian.list"
  fi
  local options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/sources"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::Archives=$apt/archives" -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=root")
  apt-get "${options[@]}" -qq update
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  # The security mirror may carry no sources; then the release's own version.
  (cd "$into" && { apt-get "${options[@]}" -qq source "$package" >/dev/null 2>&1 ||
    apt-get "${options[@]}" -qq source "$package/$codename" >/dev/null; })
  compgen -G "$into/$package-*/" >/dev/null || { echo "error: no source of $package in $into" >&2; return 1; }
}

install_web_tools() {
  install_missing_packages "${TINY_OVEN_WEB_PACKAGES[@]}"
}

# $WEB_BUILD_DIR as an absolute path: as it is, or under the current folder.
web_build_path() {
  if [[ $WEB_BUILD_DIR == /* ]]; then echo "$WEB_BUILD_DIR"; else echo "$(pwd)/$WEB_BUILD_DIR"; fi
}

# Configures and builds into $WEB_BUILD_DIR; the page ends up in $WEB_BUILD_DIR/site/.
build_web() {
  install_web_tools
  local root build
  root=$(pwd)
  build=$(web_build_path)
  local sources=$build/sources
  mkdir -p "$sources"
  prepare_em_cache "$build/em-cache"
  fetch_debian_source pugixml "$sources"
  fetch_debian_source zlib "$sources"
  local pugixml zlib
  pugixml=$(compgen -G "$sources/pugixml-*/" | head -1)
  zlib=$(compgen -G "$sources/zlib-*/" | head -1)
  pugixml=${pugixml%/} zlib=${zlib%/}
  # Warnings are errors on CI, as in test.sh.
  local werror=OFF
  if [[ "${CI:-}" == "true" ]]; then werror=ON; fi
  emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTINY_OVEN_WERROR=$werror \
    -DTINY_OVEN_PUGIXML_SOURCE="$pugixml" -DTINY_OVEN_ZLIB_SOURCE="$zlib" >/dev/null
  cmake --build "$build" -j "$(nproc)"
}

#!/usr/bin/env bash
# Builds the game if needed (in build/) and opens its window. Where there is no display, says so
# and plays the headless demo instead, writing its pictures to build/demo-shots/.
# Arguments go to the window, e.g. ./play.sh --window 540x960
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
install_missing_packages

if [[ ! -f build/CMakeCache.txt ]]; then
  echo "tiny-oven: configuring the build in build/"
  cmake -S . -B build >/dev/null
fi
# The build's own progress lines show; the first build takes about a minute.
echo "tiny-oven: building"
cmake --build build -j "$(nproc)" --target tiny-oven
game=build/platform/tiny-oven
shots=build/demo-shots

play_demo() {
  echo "tiny-oven: no display: playing the headless demo instead; pictures go to $shots/"
  mkdir -p "$shots"
  "$game" --headless --demo --screenshots "$shots"
  echo "tiny-oven: done: $(ls "$shots" | wc -l) pictures in $shots/"
}

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  play_demo
  exit 0
fi
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
status=0
"$game" "$@" 2> >(tee "$errors" >&2) || status=$?
wait
if [[ $status -ne 0 ]] && grep -q 'no display' "$errors"; then
  play_demo
  exit 0
fi
exit "$status"

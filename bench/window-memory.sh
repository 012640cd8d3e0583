#!/usr/bin/env bash
# Peak memory of the window over a whole game, under Xvfb: `bench/window-memory.sh [PIZZA] [GAME]`.
# The demo script is played with the mouse in real time, so a loaded machine may leave a gesture
# short; the last line says how far the game got.
set -euo pipefail
cd "$(dirname "$0")/.."
pizza=${1:-1}
game=${2:-build/platform/tiny-oven}
trace=$(mktemp --suffix=.jsonl)
trap 'rm -f "$trace"' EXIT
xvfb-run -a -s "-screen 0 1280x1280x24" \
  python3 bench/window_memory.py "$game" "resources/demo/pizza$pizza.txt" "$trace"
scenes=$(grep -o '"running","name":"[A-Za-z_0-9]*"' "$trace" | sed 's/.*"name":"//; s/"$//' | paste -sd' ')
echo "scenes: $scenes"

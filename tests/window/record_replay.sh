#!/usr/bin/env bash
# Plays a short session in a real window with real X input (xdotool), recording it with
# --record; replays the recording headless; both runs must show the same scenes and the same
# effects at the same game times. Run under an X server (xvfb-run).
# usage: record_replay.sh TINY_OVEN WORKDIR
set -euo pipefail
game=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
win_trace=$work/window.jsonl

fail() { echo "record_replay: $*" >&2; exit 1; }

# Waits up to $2 seconds for a line of the window's trace matching $1.
seen() {
  local pattern=$1 seconds=$2 i
  for ((i = 0; i < seconds * 10; ++i)); do
    grep -q -- "$pattern" "$win_trace" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# A sound card of its own (SDL's dummy one), the same on every machine.
SDL_AUDIODRIVER=dummy "$game" --window 384x512 --record "$work/session.txt" --trace "$win_trace" 2>"$work/window.err" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
wid=$(timeout 60 xdotool search --sync --name '^Tiny Oven$' | head -1) || fail "no window"
seen '"running".*"MainScreen"' 60 || fail "no title scene"

# The window is 384 x 512: half the 768 x 1024 layout, y down. Each step is tried again until the
# game answers, so a slow machine only makes a longer recording.
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
sleep 2.5                      # the play button slides in
for _ in 1 2 3 4 5; do click 327 448; seen '"running".*"Level_Screen"' 3 && break; done
seen '"running".*"Level_Screen"' 1 || fail "the play button did not answer"
for _ in 1 2 3 4 5; do click 95 217; seen '"running".*"Level_Screen_1"' 3 && break; done
seen '"running".*"Level_Screen_1"' 1 || fail "the first pizza did not answer"
sleep 0.5
# The flour from the worktop into the bowl, in many small moves.
for _ in 1 2 3; do
  xdotool mousemove --window "$wid" 32 117 mousedown 1
  for i in $(seq 1 20); do
    xdotool mousemove --window "$wid" $((32 + i * 8)) $((117 + i * 10))
    sleep 0.02
  done
  xdotool mouseup 1
  seen '"Complete.mp3"' 10 && break
done
seen '"Complete.mp3"' 1 || fail "the flour was not poured"
# The window changes shape under the game (a 1x1 window, landscape, minimised and back): the
# recording keeps every shape, and the replay must still tell the same story.
RANDOM=7
for i in $(seq 1 12); do
  case $((i % 4)) in
    0) xdotool windowsize "$wid" 1 1 ;;
    1) xdotool windowsize "$wid" $((200 + RANDOM % 900)) $((200 + RANDOM % 700)) ;;
    2) xdotool windowminimize "$wid"; sleep 0.3; xdotool windowmap "$wid" ;;
    3) xdotool windowsize "$wid" 384 512 ;;
  esac
  sleep 0.3
  xdotool mousemove --window "$wid" $((RANDOM % 384)) $((RANDOM % 512)) click 1
done
xdotool windowsize "$wid" 384 512
sleep 0.5
xdotool key --window "$wid" Escape
status=0
wait $pid || status=$?
trap - EXIT
[[ $status -eq 0 ]] || { cat "$work/window.err" >&2; fail "the window exited $status"; }

"$game" --headless --size 384x512 --script "$work/session.txt" --trace "$work/replay.jsonl" \
  2>"$work/replay.err" || { cat "$work/replay.err" >&2; fail "the replay failed"; }

python3 - "$win_trace" "$work/replay.jsonl" <<'PY'
import json, sys
def story(path):
    out = []
    for line in open(path):
        e = json.loads(line)
        if e["type"] in ("scene", "running", "effect"):
            out.append((e["t"], e["type"], e.get("name", e.get("file"))))
    return out
window, replay = story(sys.argv[1]), story(sys.argv[2])
for a, b in zip(window, replay):
    if a != b:
        sys.exit(f"record_replay: window {a} but replay {b}")
if len(window) != len(replay):
    sys.exit(f"record_replay: {len(window)} events in the window, {len(replay)} in the replay")
print(f"record_replay: {len(window)} scene and effect events alike, the last at t={window[-1][0]}")
PY

#!/usr/bin/env bash
# The X server goes away under a running window: the game ends with 1, and its recording keeps
# every frame up to there, whole, so it still replays.
# usage: x_server_gone.sh TINY_OVEN WORKDIR
set -euo pipefail
game=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
fail() { echo "x_server_gone: $*" >&2; exit 1; }

display=:$((200 + RANDOM % 500))
Xvfb "$display" -screen 0 640x480x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; kill $pid 2>/dev/null || true' EXIT
for _ in $(seq 1 50); do DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

DISPLAY=$display SDL_AUDIODRIVER=dummy "$game" --window 192x256 --record "$work/session.txt" \
  --trace "$work/window.jsonl" 2>"$work/window.err" &
pid=$!
for _ in $(seq 1 100); do grep -q '"running".*"MainScreen"' "$work/window.jsonl" 2>/dev/null && break; sleep 0.1; done
grep -q '"running".*"MainScreen"' "$work/window.jsonl" || fail "no title scene"
sleep 1
kill -9 $xvfb
wait $xvfb 2>/dev/null || true
status=0
timeout 30 tail --pid=$pid -f /dev/null || fail "the game did not end when its X server went"
wait $pid || status=$?
trap - EXIT
[[ $status -eq 1 ]] || { cat "$work/window.err" >&2; fail "the game exited $status, not 1"; }
[[ $(tail -c1 "$work/session.txt" | od -An -c | tr -d ' ') == '\n' ]] || fail "the recording ends mid-line"
"$game" --headless --size 192x256 --script "$work/session.txt" --trace "$work/replay.jsonl" 2>"$work/replay.err" ||
  { cat "$work/replay.err" >&2; fail "the cut recording does not replay"; }
echo "x_server_gone: exit $status, $(grep -c '^frame' "$work/session.txt") frames recorded and replayed"

#!/usr/bin/env bash
# Ours beside LÖVE 11.4 on the same load (bench/peer_load.cpp is ours of the peer's main.lua):
# ROUNDS rounds (default 5) that run ours and the peer alternately under Xvfb, then the
# median, min-max and ratio of each figure; then callgrind instruction counts of the update-only
# tick of both, the repeatable figure.
#
#   bench/side-by-side.sh [ROUNDS]
#   BUILD=dir (default build/) is where peer_load is built; PEER=dir the peer's folder
#   (default ../shared/peers/love-particles beside the repository).
#
# Needs the build's packages (scripts/deps.sh) and love, xvfb-run, xauth, valgrind, python3:
# installed here when run as root on Debian, otherwise named with the apt-get line to run.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
rounds=${1:-5}
build=${BUILD:-$repo/build}
peer=${PEER:-$repo/../shared/peers/love-particles}
xvfb=(xvfb-run -a -s "-screen 0 1024x1280x24")

need_tools() {
  local missing=()
  command -v love >/dev/null || missing+=(love)
  command -v xvfb-run >/dev/null || missing+=(xvfb)
  command -v xauth >/dev/null || missing+=(xauth)
  command -v valgrind >/dev/null || missing+=(valgrind)
  command -v python3 >/dev/null || missing+=(python3)
  ((${#missing[@]})) || return 0
  if [[ $(id -u) -ne 0 ]]; then
    echo "side-by-side: missing ${missing[*]}; as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

source "$repo/scripts/deps.sh"
install_missing_packages
need_tools
[[ -f $peer/main.lua ]] || { echo "side-by-side: no peer script at $peer/main.lua (set PEER)" >&2; exit 1; }
cmake -S "$repo" -B "$build" >/dev/null
cmake --build "$build" --target peer_load -j 8 >/dev/null
load=$build/bench/peer_load

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# key=value from one figures line.
field() { sed -n "s/.*[ ]$1=\([0-9.]*\).*/\1/p" <<<"$2"; }

run_love() { (cd "$peer" && "${xvfb[@]}" love . 2>&1 | grep -E '^love11') || true; }

echo "== $rounds rounds, alternately (ms a tick, median of 600 ticks each)"
: >"$work/figures"
for ((r = 1; r <= rounds; ++r)); do
  ours_update=$("$load" update)
  peer_line=$(run_love)
  [[ -n $peer_line ]] || { echo "side-by-side: LÖVE printed no figures" >&2; exit 1; }
  ours_gl=$("${xvfb[@]}" "$load" gl 2>/dev/null)
  ours_sw=$("$load" software)
  echo "round $r: $ours_update | $peer_line | $ours_gl | $ours_sw"
  {
    echo "update_alone ours $(field tick_update_ms "$ours_update")"
    echo "update_in_gl_run ours $(field tick_update_ms "$ours_gl")"
    echo "update_in_gl_run love $(field tick_update_ms "$peer_line")"
    echo "update+draw_gl ours $(field tick_update_draw_ms "$ours_gl")"
    echo "update+draw_gl love $(field tick_update_draw_ms "$peer_line")"
    echo "update+draw_software ours $(field tick_update_draw_ms "$ours_sw")"
    echo "particles ours $(field particles "$ours_update")"
    echo "particles love $(field particles "$peer_line")"
  } >>"$work/figures"
done

python3 - "$work/figures" <<'EOF'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    name, who, value = line.split()
    rows.setdefault(name, {}).setdefault(who, []).append(float(value))
print(f"\n{'figure':24} {'ours median (min-max)':28} {'LÖVE median (min-max)':28} LÖVE/ours")
for name, by in rows.items():
    def cell(who):
        v = by.get(who)
        return f"{statistics.median(v):.3f} ({min(v):.3f}-{max(v):.3f})" if v else "-"
    ratio = ""
    if "ours" in by and "love" in by and statistics.median(by["ours"]) > 0:
        ratio = f"{statistics.median(by['love']) / statistics.median(by['ours']):.2f}x"
    print(f"{name:24} {cell('ours'):28} {cell('love'):28} {ratio}")
EOF

# --- callgrind: instructions of the update-only tick.
few=60 many=180

# Ours: the out-of-line measuredTick alone, then the particles' and the actions' part; toggled
# functions also run while warming up, so these too are differenced between two frame counts.
ours_count() {  # $1 frames, $2 what to count: instructions of the run
  valgrind --tool=callgrind --callgrind-out-file="$work/ours.out" --toggle-collect="$2" \
    "$load" update --frames "$1" >"$work/ours.line" 2>/dev/null
  awk '/^totals:/ {print $2}' "$work/ours.out"
}
ours_per_tick() { echo $(( ($(ours_count $many "$1") - $(ours_count $few "$1")) / (many - few) )); }
ours_tick=$(ours_per_tick '*measuredTick*')
ours_particles=$(ours_per_tick 'engine::ParticleEmitter::updateParticles*')
ours_spins=$(ours_per_tick 'engine::Node::stepActions*')
ours_alive=$(field particles "$(cat "$work/ours.line")")

# LÖVE: stripped, so whole-program counts of copies of its script without the drawing, at two
# frame counts; the difference is the ticks alone. A copy without the spins gives the particles.
peer_copy() {  # $1 frames, $2 spins per node; prints the folder
  local dir=$work/love-$1-$2
  mkdir -p "$dir" && cp "$peer"/*.lua "$dir"/
  sed -i -e "s/for frame = 1, 600 do/for frame = 1, $1 do/" -e "s/n = 400 }/n = $2 }/" \
    -e '/love\.graphics\.setCanvas\|love\.graphics\.clear\|love\.graphics\.draw(systems\|love\.graphics\.present/d' \
    "$dir/main.lua"
  grep -q "for frame = 1, $1 do" "$dir/main.lua" && grep -q "n = $2 }" "$dir/main.lua" ||
    { echo "side-by-side: the peer script changed; cannot make its update-only copy" >&2; exit 1; }
  echo "$dir"
}
love_total() {  # $1 frames, $2 spins per node: instructions of the whole run
  local dir
  dir=$(peer_copy "$1" "$2")
  (cd "$dir" && "${xvfb[@]}" valgrind --tool=callgrind --callgrind-out-file="$dir/cg.%p.out" love . >"$dir/line" 2>/dev/null) || true
  grep -q '^love11' "$dir/line" || { echo "side-by-side: LÖVE under valgrind printed no figures" >&2; exit 1; }
  cat "$dir"/cg.*.out | awk '/^totals:/ && $2 > max {max = $2} END {print max}'
}
love_tick=$(( ($(love_total $many 400) - $(love_total $few 400)) / (many - few) ))
love_particles=$(( ($(love_total $many 0) - $(love_total $few 0)) / (many - few) ))
love_alive=$(field particles "$(cat "$work/love-$many-0/line")")

python3 - "$ours_tick" "$ours_particles" "$ours_spins" "$ours_alive" "$love_tick" "$love_particles" "$love_alive" <<'EOF'
import sys
ours_tick, ours_part, ours_spin, ours_alive, love_tick, love_part, love_alive = map(float, sys.argv[1:])
love_spin = love_tick - love_part
print("\n== callgrind, instructions of the update-only tick (repeatable)")
print(f"{'figure':34} {'ours':>12} {'LÖVE':>12} LÖVE/ours")
for name, o, l in [("per update tick", ours_tick, love_tick),
                   ("particles, per tick", ours_part, love_part),
                   ("per particle, births included", ours_part / ours_alive, love_part / love_alive),
                   ("per spin (2,000)", ours_spin / 2000, love_spin / 2000)]:
    print(f"{name:34} {o:12,.0f} {l:12,.0f} {l / o:.2f}x")
print(f"{'particles alive':34} {ours_alive:12,.0f} {love_alive:12,.0f}")
print("(each differenced between runs of 60 and 180 frames; ours: the tick, the particle update and the"
      " actions alone; LÖVE: whole runs of an undrawn copy of its script, its spins the difference of"
      " copies with and without them)")
EOF

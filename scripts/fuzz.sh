#!/usr/bin/env bash
# Runs every libFuzzer target of tests/fuzz side by side for SECONDS each (default 60), built
# with clang under ASan + UBSan in build-fuzz/. Corpora grow in build-fuzz/corpus/TARGET, seeded
# from the resources and test scripts; a crashing input lands in build-fuzz/crashes/TARGET and the
# run fails. Keep a fixed crash's input in tests/fuzz/regressions/TARGET: the suite replays it.
#   scripts/fuzz.sh [--keep-going] [SECONDS]
# --keep-going: a finding does not stop the target; it runs its whole time (libFuzzer's fork mode)
# and every crash, leak, timeout or memory blow-up it found is listed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
keep_going=0
if [[ ${1:-} == --keep-going ]]; then keep_going=1; shift; fi
seconds=${1:-60}
# FUZZ_SEED fixes libFuzzer's choices (the suite's short run uses one); by default each run differs.
seed_option=()
if [[ -n ${FUZZ_SEED:-} ]]; then seed_option=(-seed="$FUZZ_SEED"); fi
mode_options=()
if ((keep_going)); then mode_options=(-fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1); fi
dir=build-fuzz
targets=(plist script picture)

cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTINY_OVEN_FUZZ=ON -DTINY_OVEN_SANITIZE=ON -DTINY_OVEN_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)" --target "${targets[@]/#/fuzz_}" >/dev/null

seed() {  # TARGET FILES...: copies seeds in once, by content (libFuzzer names its own by hash)
  local corpus=$dir/corpus/$1; shift
  mkdir -p "$corpus"
  for f in "$@"; do cp -n "$f" "$corpus/seed-$(sha1sum <"$f" | cut -c1-12)"; done
}
seed plist resources/*.plist tests/engine/fixtures/*.plist
seed script resources/demo/*.txt tests/scripts/*.txt tests/menus/*.txt
seed picture tests/engine/fixtures/*.png $(find resources -name '*.png' -size -16k | head -40)

pids=()
for t in "${targets[@]}"; do
  rm -rf "$dir/crashes/$t" && mkdir -p "$dir/crashes/$t"
  # close_fd_mask=2: the inputs' own error lines stay quiet; sanitizer reports still show.
  "$dir/tests/fuzz_$t" "$dir/corpus/$t" tests/fuzz/regressions/"$t" -max_total_time="$seconds" "${seed_option[@]}" "${mode_options[@]}" -close_fd_mask=2 \
    -max_len=65536 -rss_limit_mb=2048 -artifact_prefix="$dir/crashes/$t/" -print_final_stats=1 \
    >"$dir/fuzz_$t.log" 2>&1 &
  pids+=($!)
done
# The runs of a target: in fork mode libFuzzer counts them per job, so they are summed.
runs() {
  local n
  n=$(grep -Eo 'stat::number_of_executed_units: [0-9]+' "$dir/fuzz_$1.log" | grep -Eo '[0-9]+$' | awk '{s += $1} END {if (NR) print s}')
  if [[ -z $n ]]; then n=$(grep -Eo '#[0-9]+' "$dir/fuzz_$1.log" | tail -1 | tr -d '#'); fi
  echo "${n:-0}"
}
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if ((keep_going)); then
    wait "${pids[$i]}" || true
    found=$(find "$dir/crashes/$t" -type f | wc -l)
    echo "fuzz $t: $(runs "$t") runs in $seconds s, $found finding(s)"
    find "$dir/crashes/$t" -type f -printf '  %p\n'
    ((found == 0)) || status=1
  elif wait "${pids[$i]}"; then
    echo "fuzz $t: $(runs "$t") runs, no crash"
  else
    status=1
    echo "fuzz $t: FAILED, inputs in $dir/crashes/$t/; the report:" >&2
    grep -E -A30 'ERROR|runtime error|deadly signal' "$dir/fuzz_$t.log" | head -60 >&2
  fi
done
exit $status

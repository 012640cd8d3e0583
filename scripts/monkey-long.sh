#!/usr/bin/env bash
# The long guided monkey, outside CI: TOUCHES (default 10,000,000) touches under ASan + UBSan,
# the demo scripts' gestures mixed with random ones, one process per pizza side by side, at low
# priority. Reports touches per second, touches per scene, peak memory, and any failure with the
# line that replays it. SEED defaults to the time.
#   scripts/monkey-long.sh [TOUCHES] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
touches=${1:-10000000}
seed=${2:-$(date +%s)}
dir=build-monkey  # its own build: optimised, so the sanitizers cost less
logs=$dir/monkey-long
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINY_OVEN_SANITIZE=ON -DTINY_OVEN_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)" --target monkey_tests >/dev/null
mkdir -p "$logs"
echo "guided monkey: $touches touches, seed $seed, logs in $logs/"

start=$(date +%s)
pids=()
for pizza in 1 2 3 4; do
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    TINY_OVEN_GUIDED_TOUCHES=$touches TINY_OVEN_GUIDED_SEED=$seed \
    nice -n 15 "$dir/tests/monkey_tests" --gtest_filter="*GuidedMonkey*/pizza$pizza" >"$logs/pizza$pizza.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    status=1
    echo "pizza $((i + 1)): FAILED" >&2
    grep -E "replay it with|ERROR|runtime error|Failure" -A3 "$logs/pizza$((i + 1)).log" | head -20 >&2
  fi
done
seconds=$(($(date +%s) - start))
played=$(grep -ho "[0-9]* touches; touches per scene" "$logs"/pizza*.log | awk '{s += $1} END {print s + 0}')
peak=$(grep -ho "peak memory [0-9]* MB" "$logs"/pizza*.log | awk '{if ($3 > m) m = $3} END {print m + 0}')
echo "guided monkey: $played touches in ${seconds}s, $((played / (seconds > 0 ? seconds : 1))) touches a second" \
  "(4 processes); peak memory of one process ${peak} MB"
grep -ho "touches per scene:[^;]*" "$logs"/pizza*.log | sed 's/^/  /'
exit $status

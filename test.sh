#!/usr/bin/env bash
# Installs what the build needs (Debian 12, as root), builds, and runs every test: once in a
# normal build and once under AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
install_missing_packages

jobs=$(nproc)
werror=OFF
if [[ "${CI:-}" == "true" ]]; then werror=ON; fi

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DTINY_OVEN_WERROR=$werror "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

# The browser build played in headless Chromium, once (the sanitizers do not reach the page).
run_web_tests() {
  install_web_test_tools
  ./web.sh --build-only
  # At least three files at once: the real-time game and the releases mostly wait, so on a
  # two-core machine they overlap the games that keep the cores busy.
  local files=$(nproc)
  ((files >= 3)) || files=3
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error && node --test --test-concurrency="$files")
}

# A step's heading, with the minutes since the start (CI logs show where the time goes).
step() { echo "== $* ($((SECONDS / 60)) min $((SECONDS % 60)) s in)"; }

step "normal build"
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
step "sanitizer build (ASan + UBSan)"
# Third-party libraries' own leaks (libdbus, Mesa) are suppressed there, the game's never. The game is
# built -O1, as the sanitizers advise: its whole games take about half the time of -O0.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp \
  run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DTINY_OVEN_SANITIZE=ON -DTINY_OVEN_BENCH=OFF
step "fuzzing (each target 20 s, side by side; scripts/fuzz.sh SECONDS for longer)"
FUZZ_SEED=1 scripts/fuzz.sh 20
# Last, as its games play in real time: a slow machine learns of everything else first.
step "the browser build in headless Chromium"
run_web_tests
step "done"

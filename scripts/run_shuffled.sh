#!/usr/bin/env bash
# Runs each test program of a build folder whole, all its tests in one process in a random order,
# several programs side by side. ctest runs every test in a process of its own, where state that a
# test leaves behind reaches no other; here it reaches the tests after it, and fails them.
#
#   scripts/run_shuffled.sh [build folder, default build/test] [seed, 1 to 99999]
#
# Without a seed (or GF_TEST_SEED) a random one is chosen; it is printed, and given again it
# repeats the same orders. Each program's output goes to <build folder>/shuffled/<program>.log; the
# log of a program that failed is shown. Needs what the tests need: a display (run under
# xvfb-run). GF_JOBS sets how many programs run at once (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
seed=${2:-${GF_TEST_SEED:-$((((RANDOM << 15) | RANDOM) % 99999 + 1))}}
jobs=${GF_JOBS:-$(nproc)}
logs="$build/shuffled"
mkdir -p "$logs"
rm -f "$logs"/*.log

mapfile -t programs < <(find "$build/tests" -maxdepth 1 -type f -executable -name 'test_*' | sort)
if [ ${#programs[@]} -eq 0 ]; then
  echo "no test programs in $build/tests: build them first" >&2
  exit 1
fi
echo "Each test program whole, in a random order: seed $seed (again: $0 $build $seed)"

# One program, whole and shuffled, within an hour; prints its name and how it ended.
run_one() {
  local program=$1 seed=$2 log="$logs/${1##*/}.log" start=$SECONDS rc=0
  timeout 3600 "$program" --gtest_shuffle --gtest_random_seed="$seed" >"$log" 2>&1 || rc=$?
  if [ $rc -eq 0 ]; then
    echo "passed: ${program##*/} ($((SECONDS - start)) s)"
  else
    [ $rc -eq 124 ] && echo "TIMEOUT: ran for an hour" >>"$log"
    echo "FAILED: ${program##*/} (exit $rc, $((SECONDS - start)) s): $log"
  fi
}
export -f run_one
export logs

# The longest programs first, so that they do not start last: by the seconds ctest's last run in
# this build folder spent on their tests (its cost data), else by their number of tests.
costs="$build/Testing/Temporary/CTestCostData.txt"
weight() {
  "$1" --gtest_list_tests | awk -v costs="$costs" '
    BEGIN { while ((getline line < costs) > 0 && line != "---") { split(line, f, " "); cost[f[1]] = f[3] } }
    /^[^ ]/ { suite = $1 }
    /^  / { sum += (suite $1) in cost ? cost[suite $1] : 1 }
    END { print sum + 0 }'
}
mapfile -t programs < <(for p in "${programs[@]}"; do echo "$(weight "$p") $p"; done |
  sort -rn | cut -d' ' -f2)

summary=$(printf '%s\n' "${programs[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$1" "$2"' _ {} "$seed")
echo "$summary"
if grep -q '^FAILED' <<<"$summary"; then
  for log in $(grep '^FAILED' <<<"$summary" | sed 's/.*: //'); do
    # The output of each test that failed, and the end of the log (a crash, a leak report).
    echo "==== $log: the tests that failed"
    awk '/^\[ RUN      \]/ { block = "" } { block = block $0 "\n" }
         /^\[  FAILED  \] .*\(/ { printf "%s", block }' "$log"
    echo "==== $log: its end"
    tail -n 80 "$log"
  done
  echo "A test program failed when its tests ran together in a random order (seed $seed)." >&2
  echo "Again: $0 $build $seed; one program: <program> --gtest_shuffle --gtest_random_seed=$seed" >&2
  exit 1
fi

#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and runs every
# target at once, each for a bounded time, then prints executions, speed and coverage per target.
#   FUZZ_SECONDS=60    time per target (default 60)
#   FUZZ_RUNS=N        also stop a target after N executions
# Extra arguments go to every target (libFuzzer flags). Inputs that add coverage are kept in
# build/fuzz/corpus/<target>; a crash, leak or hang is written to build/fuzz/crashes/ and fails the command.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
seconds="${FUZZ_SECONDS:-60}"
# The preferences target writes a store per input: in memory that is quick and spares the disk.
[ -d /dev/shm ] && export TMPDIR="${TMPDIR:-/dev/shm}"
runs="${FUZZ_RUNS:--1}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
out=build/fuzz
mkdir -p "$out/crashes"
declare -A seeds=([Script]=script [Prefs]=prefs [Content]=content [SavedGame]=saved)
pids=()
for target in "${!seeds[@]}"; do
  mkdir -p "$out/corpus/$target"
  "$out/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -runs="$runs" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/crashes/$target-" "$out/corpus/$target" "$out/tests/fuzz/seeds/${seeds[$target]}" \
    "$@" >"$out/fuzz-$target.log" 2>&1 &
  pids+=("$!")
done
failed=0
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done
printf '%-10s %12s %8s %10s %8s %8s\n' target executions seconds "exec/s" cov ft
for target in "${!seeds[@]}"; do
  log="$out/fuzz-$target.log"
  stat() { sed -n "s/^stat::$1: *//p" "$log" | tail -1; }
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 | awk '{print $2, $4}')
  printf '%-10s %12s %8s %10s %8s %8s\n' "$target" "$(stat number_of_executed_units)" \
    "$(grep -oE 'Done [0-9]+ runs in [0-9]+ second' "$log" | awk '{print $5}')" \
    "$(stat average_exec_per_sec)" ${cov:-? ?}
done
if [ "$failed" -ne 0 ]; then
  echo "A target failed; its log is in $out/fuzz-<target>.log and the input in $out/crashes/" >&2
  exit 1
fi

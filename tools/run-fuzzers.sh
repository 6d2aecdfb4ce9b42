#!/bin/sh
# Runs every libFuzzer executable fuzz_<name> in <bin dir> for <seconds>, starting from the
# committed corpus fuzz/corpus/<name>/. New inputs go to a scratch folder first and are merged
# into the corpus only when they reach code the corpus does not (edges only, not hit counts, so
# the corpus stays small); failing inputs are written into the corpus folder itself (crash-…,
# timeout-…, oom-…, as libFuzzer names them), so the test command replays them until the fault
# is fixed.
# Inputs may grow to FUZZ_MAX_LEN bytes (default 200000), beyond the 64 KiB buffers of the stream
# reader, the text files and the coders. At the end a line per target gives its executions and
# executions per second (libFuzzer's final statistics) and whether it found a fault.
# Usage: run-fuzzers.sh <bin dir> <corpus root> <seconds>
set -eu
bindir=$1
corpus=$2
seconds=$3
max_len=${FUZZ_MAX_LEN:-200000}
status=0
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
for exe in "$bindir"/fuzz_*; do
  [ -x "$exe" ] || continue
  name=${exe##*/fuzz_}
  mkdir -p "$corpus/$name"
  scratch=$(mktemp -d)
  log="$logs/$name.log"
  echo "== $name: ${seconds}s"
  result=ok
  if ! "$exe" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$corpus/$name/" "$scratch" "$corpus/$name" \
       >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "!! $name found a fault; the input is in $corpus/$name/"
    result=FAULT
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  echo "$name ${runs:-?} ${speed:-?} $result" >>"$logs/summary"
  # A merge runs the failing input again; its own copy goes to the scratch folder, not here.
  "$exe" -merge=1 -use_counters=0 -max_len="$max_len" -timeout=10 -artifact_prefix="$scratch/" \
    "$corpus/$name" "$scratch" >/dev/null 2>&1 || true
  rm -rf "$scratch"
done
echo
echo "== summary: ${seconds}s per target, inputs up to $max_len bytes"
printf '%-24s %12s %10s  %s\n' target executions exec/s result
if [ -f "$logs/summary" ]; then
  while read -r name runs speed result; do
    printf '%-24s %12s %10s  %s\n' "$name" "$runs" "$speed" "$result"
  done <"$logs/summary"
fi
exit $status

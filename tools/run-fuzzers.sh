#!/bin/sh
# Runs every libFuzzer executable fuzz_<name> in <bin dir> for <seconds>, starting from the
# committed corpus fuzz/corpus/<name>/. New inputs go to a scratch folder first and are merged
# into the corpus only when they add coverage; crashing inputs are written into the corpus folder
# itself, so the test command replays them until the fault is fixed.
# Usage: run-fuzzers.sh <bin dir> <corpus root> <seconds>
set -eu
bindir=$1
corpus=$2
seconds=$3
status=0
for exe in "$bindir"/fuzz_*; do
  [ -x "$exe" ] || continue
  name=${exe##*/fuzz_}
  mkdir -p "$corpus/$name"
  scratch=$(mktemp -d)
  echo "== $name: ${seconds}s"
  if ! "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$corpus/$name/crash-" "$scratch" "$corpus/$name"; then
    echo "!! $name found a fault; the input is in $corpus/$name/"
    status=1
  fi
  "$exe" -merge=1 "$corpus/$name" "$scratch" >/dev/null 2>&1 || true
  rm -rf "$scratch"
done
exit $status

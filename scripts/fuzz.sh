#!/usr/bin/env bash
# `make fuzz`: every fuzz target for FUZZ_SECONDS (default 60) each.
# New inputs go to BUILD/corpus/<target>; the seeds in fuzz/corpus/<target>
# are read, never written. Crashes are kept in BUILD/findings/<target>.
set -euo pipefail
build="${1:-build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"
here="$(cd "$(dirname "$0")/.." && pwd)"
status=0
for fuzzer in "$build"/bin/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name="$(basename "$fuzzer")"
  mkdir -p "$build/corpus/$name" "$build/findings/$name"
  echo "== $name for ${seconds}s"
  dict=()
  [ -f "$here/fuzz/$name.dict" ] && dict=(-dict="$here/fuzz/$name.dict")
  if ! "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 "${dict[@]}" \
       -artifact_prefix="$build/findings/$name/" \
       "$build/corpus/$name" "$here/fuzz/corpus/$name" 2>"$build/findings/$name.log"; then
    echo "$name found a fault; see $build/findings/$name.log and $build/findings/$name/" >&2
    status=1
  fi
  grep -E '^stat::number_of_executed_units' "$build/findings/$name.log" || true
done
exit $status

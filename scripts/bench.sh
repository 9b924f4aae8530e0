#!/usr/bin/env bash
# `make bench`: every benchmark of the project, in one run, then
# BENCHMARKS.md written from that run's figures (scripts/bench_report.py).
#   bench.sh BUILD [REPORT]
set -euo pipefail
build="${1:-build}"
here="$(cd "$(dirname "$0")/.." && pwd)"
report="${2:-$here/BENCHMARKS.md}"
results="$build/bench-results"
rm -rf "$results"
mkdir -p "$results"
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
status=0
for b in "$build"/bin/bench_*; do
  [ -x "$b" ] || continue
  name="$(basename "$b")"
  echo "== $name"
  if [ "$(head -c2 "$b")" = "#!" ]; then
    # A script (the window's CPU under Xvfb, pcxshape's colours): its
    # figures as JSON lines.
    BENCH_JSON="$results/$name.jsonl" WINDOW_BENCH_JSON="$results/$name.jsonl" "$b" || status=1
  else
    "$b" --benchmark_out="$results/$name.json" --benchmark_out_format=json || status=1
  fi
done
load_after="$(cut -d' ' -f1-3 /proc/loadavg)"
python3 "$here/scripts/bench_report.py" "$results" "$report" "$load_before" "$load_after"
echo "Figures written to $report"
exit $status

#!/usr/bin/env bash
# CPU cost of the window: runs the programs in a 960x720 window on a private
# Xvfb with a window manager (openbox), as on a desktop, and reads the CPU
# time they use from /proc while they idle or animate. Goals: the editor
# idle at most 0.5% of one core, the editor rotating at most 1%, the viewer
# animating at most 2%. Xvfb's own share is shown beside it.
# With WINDOW_BENCH_JSON=FILE each figure is also appended to FILE as a
# line of JSON, for `make bench`'s report.
#   window_cpu.sh BIN_DIR [SECONDS]
set -euo pipefail
bin="${1:?usage: window_cpu.sh BIN_DIR [SECONDS]}"
seconds="${2:-${WINDOW_BENCH_SECONDS:-40}}"
for tool in Xvfb xdotool openbox; do
  command -v "$tool" >/dev/null || { echo "bench_window: $tool is missing (scripts/install-deps.sh test)"; exit 1; }
done

work="$(mktemp -d)"
server=""
manager=""
program=""
# Ends one of the processes started here, if it was and still runs (the
# trap's cleanup calls it).
# shellcheck disable=SC2317
stop() {
  if [ -n "$1" ] && kill "$1" 2>/dev/null; then wait "$1" 2>/dev/null || true; fi
}
cleanup() {
  stop "$program"
  stop "$manager"
  stop "$server"
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number when it is ready.
exec 3> >(cat >"$work/display")
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
sleep 1
export DOSVGA_DISPLAY=window
unset DOSVGA_SCALE DOSVGA_RECORD

# CPU time in nanoseconds, all of a process's threads: the scheduler's own
# count (schedstat), not the 10 ms ticks of /proc/PID/stat, which at 0.5% of
# a core are five ticks a second.
[ -r /proc/self/schedstat ] || { echo "bench_window: this kernel has no /proc/PID/schedstat"; exit 1; }
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }

# start NAME TITLE COMMAND...: runs the program in $work, waits for its window.
start() {
  local title="$1"; shift
  (cd "$work" && exec "$@" >/dev/null 2>&1) &
  program=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name "^$title\$" | head -n1)
  [ -n "$window" ] || { echo "bench_window: no $title window appeared"; exit 1; }
  xdotool windowfocus --sync "$window"
}
# Ends the program started last (cleanup's stop would end the server too).
stop_program() {
  stop "$program"
  program=""
}
# measure LABEL GOAL: the program's and Xvfb's CPU over $seconds, in % of one core.
measure() {
  local p0 x0 p1 x1
  p0=$(cpu_ns "$program"); x0=$(cpu_ns "$server")
  sleep "$seconds"
  p1=$(cpu_ns "$program"); x1=$(cpu_ns "$server")
  awk -v label="$1" -v goal="$2" -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v s="$seconds" \
      -v json="${WINDOW_BENCH_JSON:-}" 'BEGIN {
    cpu = 100 * p / 1e9 / s; xcpu = 100 * x / 1e9 / s
    printf "%-28s %5.2f%% of a core (goal <= %g%%: %s)   Xvfb %5.2f%%\n", label, cpu, goal, cpu <= goal ? "met" : "MISSED", xcpu
    if (json != "")
      printf "{\"name\": \"%s\", \"cpu_percent\": %.3f, \"goal_percent\": %g, \"xvfb_percent\": %.3f, \"seconds\": %d}\n",
             label, cpu, goal, xcpu, s >> json }'
}

echo "CPU in a 960x720 window, ${seconds} s each, on $(nproc) cores"
start TALMORIX "$bin/talmorix"
sleep 1
xdotool key space          # past the banner, into the editor
sleep 2
measure "talmorix idle" 0.5
# A few dots apart from each other, then rotation about all three axes.
xdotool type --delay 30 "c8888c6666c2222c4444xyz"
sleep 2
measure "talmorix rotating" 1
stop_program

# A ring of 60 dots, wound three times in depth.
python3 - "$work/ring.dot" <<'PY'
import math, struct, sys
dots = [(int(100 * math.cos(t)), int(100 * math.sin(t)), int(60 * math.sin(3 * t)))
        for t in (i * 2 * math.pi / 60 for i in range(60))]
with open(sys.argv[1], "wb") as f:
    f.write(struct.pack("<h", len(dots)) + b"".join(struct.pack("<hhh", *d) for d in dots))
PY
start KUGLARIO "$bin/kuglario" ring.dot
sleep 8                     # the title screen fades in and out first
measure "kuglario animating" 2
stop_program

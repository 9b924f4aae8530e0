#!/usr/bin/env bash
# `make run`: the viewer on an example object. In a window where a display is
# reachable; elsewhere headless, about six seconds of animation recorded as a
# GIF. Falls back to whichever program is built.
set -euo pipefail
build="${1:-build}"
bin="$build/bin"
example="$build/examples/torus.dot"

if [ -x "$bin/kuglario" ] && [ -f "$example" ]; then
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    # Status 2 is the emulated PC's own: no window could be opened.
    status=0
    DOSVGA_DISPLAY=window "$bin/kuglario" "$example" || status=$?
    [ "$status" -ne 2 ] && exit "$status"
    echo "No window could be opened: running headless instead."
  fi
  # No display: headless, recorded. The title's fades and pauses take about
  # 5.7 s; a key at 12 s leaves about six seconds of rotating balls. Time is
  # virtual, so the run takes a moment.
  gif="$build/kuglario.gif"
  rm -f "$gif"
  echo "Running kuglario headless on $example, recording it."
  status=0
  DOSVGA_DISPLAY=headless DOSVGA_KEYS='{wait 12s}x' DOSVGA_RECORD="$gif" \
    "$bin/kuglario" "$example" || status=$?
  if [ -f "$gif" ]; then echo "The run is recorded in $gif"; fi
  exit "$status"
fi

for prog in kuglario talmorix brentavo; do
  if [ -x "$bin/$prog" ]; then exec "$bin/$prog"; fi
done
echo "Nothing built in $bin yet." >&2
exit 1

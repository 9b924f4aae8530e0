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
  # No display. The title's fades and pauses take about 5.7 s; a key at 12 s
  # leaves about six seconds of rotating balls. The emulated PC records GIFs
  # from its window, so where Xvfb and xdotool are installed the run goes
  # through a window on a private Xvfb; otherwise it runs headless.
  gif="$build/kuglario.gif"
  rm -f "$gif"
  status=0
  if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
    echo "Running kuglario on $example in a window on a private X server, for about 14 s."
    export KUGLARIO="$bin/kuglario" EXAMPLE="$example" GIF="$gif"
    xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
      DOSVGA_DISPLAY=window DOSVGA_RECORD="$GIF" "$KUGLARIO" "$EXAMPLE" & viewer=$!
      for _ in $(seq 12); do kill -0 "$viewer" 2>/dev/null && sleep 1; done
      kill -0 "$viewer" 2>/dev/null && xdotool key x
      wait "$viewer"' || status=$?
  fi
  if [ ! -f "$gif" ]; then
    echo "Running kuglario headless on $example."
    status=0
    DOSVGA_DISPLAY=headless DOSVGA_KEYS='{wait 12s}x' DOSVGA_RECORD="$gif" \
      "$bin/kuglario" "$example" || status=$?
  fi
  if [ -f "$gif" ]; then echo "The run is recorded in $gif"; fi
  exit "$status"
fi

for prog in kuglario talmorix brentavo; do
  if [ -x "$bin/$prog" ]; then exec "$bin/$prog"; fi
done
echo "Nothing built in $bin yet." >&2
exit 1

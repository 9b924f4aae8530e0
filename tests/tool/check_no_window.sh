#!/usr/bin/env bash
# The build without the window backend (DOTS_WINDOW=OFF): the programs link
# without SDL and X11, run headless, and a window asked for is refused with
# status 2 and the build's reason.
#   check_no_window.sh SOURCE_DIR WORK_DIR
set -euo pipefail
src="$1"
work="$2"  # kept, so that a run after a change builds only what changed
cmake -S "$src" -B "$work" -DCMAKE_BUILD_TYPE=Release -DDOTS_WINDOW=OFF -DBUILD_TESTING=OFF -DDOTS_BENCH=OFF \
  -DDOTS_WEB_TESTS=OFF >/dev/null
cmake --build "$work" --target talmorix kuglario -j "$(nproc)" >/dev/null

fail() { echo "check_no_window: $*" >&2; exit 1; }
for program in talmorix kuglario; do
  if ldd "$work/bin/$program" | grep -E 'libSDL2|libX11'; then fail "$program links a window library"; fi
done
out="$(DOSVGA_DISPLAY=headless DOSVGA_KEYS='kq' "$work/bin/talmorix" 2>&1)" || fail "talmorix headless: $out"
status=0
out="$(DOSVGA_DISPLAY=window "$work/bin/talmorix" 2>&1)" || status=$?
[ "$status" -eq 2 ] || fail "a window asked for ended with status $status, not 2: $out"
case "$out" in *"this build has no window backend"*) ;; *) fail "no reason given: $out" ;; esac
echo "check_no_window: the build without a window works headless and refuses a window"

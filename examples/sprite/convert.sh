#!/bin/sh
# The sprite's bitmap and palette as a user makes them: brentavo's five
# answers on its standard input (source, target, Mode X planar, the ball's
# corners).
#   convert.sh BRENTAVO PCX OUTPUT.c
set -eu
printf '%s\n%s\nX\n0\n0\n31\n23\n' "$2" "$3" | "$1" >/dev/null

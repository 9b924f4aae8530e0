#!/usr/bin/env bash
# The Makefile's configure step: a build directory configured with one of
# CMakePresets.json's presets and the arguments given, again whenever these
# differ from the last time (new CMAKE_ARGS, another preset), else left as
# it is, so that a build or an install does not reconfigure for nothing.
#   configure.sh BUILD PRESET [CMAKE_ARGUMENT...]
# PRESET "last" is the preset BUILD was last configured with, release for a
# new one: `make install` after `make test` keeps the tests.
set -euo pipefail
build=$1 preset=$2
shift 2
record=$build/configured-with
if [ "$preset" = last ]; then
  preset=release
  [ -f "$record" ] && preset=$(head -z -n1 "$record" | tr -d '\0')
fi
wanted=$(printf '%s\0' "$preset" "$@" | od -An -tx1 | tr -d ' \n')
if [ -f "$build/CMakeCache.txt" ] && [ -f "$record" ] && [ "$(od -An -tx1 "$record" | tr -d ' \n')" = "$wanted" ]; then
  exit 0
fi
here=$(cd "$(dirname "$0")/.." && pwd)
(set -x; cmake -S "$here" --preset "$preset" -B "$build" "$@")
printf '%s\0' "$preset" "$@" >"$record"

#!/usr/bin/env bash
# `make run`: start the tool chain's main program.
set -euo pipefail
bin="${1:-build}/bin"
for prog in kuglario talmorix brentavo; do
  if [ -x "$bin/$prog" ]; then exec "$bin/$prog"; fi
done
echo "Nothing built in $bin yet." >&2
exit 1

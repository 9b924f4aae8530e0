#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# `make uninstall`: what `make install` recorded for DESTDIR and PREFIX goes
# again, and nothing else. A file changed since it was installed is kept and
# named; a folder the install made is removed once it is empty, one that was
# there before never.
#   uninstall.sh BUILD   (PREFIX and DESTDIR from the environment)
set -euo pipefail
# shellcheck source=install_record.sh
source "$(dirname "$0")/install_record.sh" "$1"

if [ ! -f "$record" ]; then
  echo "Nothing was installed into $root from $build_dir." >&2
  exit 1
fi
removed=0
dirs=()
while IFS= read -r line; do
  case ${line:0:2} in
    "F ")
      sum=${line:2:64} path=${line:67}
      if [ ! -e "$path" ] && [ ! -L "$path" ]; then
        continue
      elif [ -L "$path" ] || [ ! -f "$path" ] || [ "$(content_sum "$path")" != "$sum" ]; then
        echo "Kept $path: changed since it was installed."
      else
        rm -f -- "$path"
        removed=$((removed + 1))
      fi
      ;;
    "D ") dirs+=("${line:2}") ;;
  esac
done <"$record"
# The deepest first: in byte order a folder's contents come after it.
if [ ${#dirs[@]} -gt 0 ]; then
  while IFS= read -r -d '' dir; do
    if [ ! -d "$dir" ] || [ -L "$dir" ]; then continue; fi
    rmdir -- "$dir" 2>/dev/null || echo "Kept $dir/: it holds what was not installed."
  done < <(printf '%s\0' "${dirs[@]}" | sort -z -r)
fi
rm -f -- "$record"
rmdir -- "$records" 2>/dev/null || true
echo "Removed $removed files from $root."

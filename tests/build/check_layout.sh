#!/usr/bin/env bash
# Every C++ source of the tree is laid out as .clang-format says, with the
# clang-format the layout was made with (Debian 12's, 14): another version
# lays some lines out differently. Build directories are not the project's.
#   check_layout.sh SOURCE_DIR   (CLANG_FORMAT: the program, if not on PATH)
set -euo pipefail
source=$(cd "$1" && pwd)
cd "$source"
files=()
while IFS= read -r -d '' file; do files+=("$file"); done < <(
  find . \( -name .git -o -name node_modules -o -exec test -e '{}/CMakeCache.txt' \; \) -prune \
    -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
[ ${#files[@]} -gt 0 ] || { echo "no C++ sources found under $source" >&2; exit 1; }
"${CLANG_FORMAT:-clang-format}" --dry-run -Werror "${files[@]}"
echo "${#files[@]} files laid out as .clang-format says"

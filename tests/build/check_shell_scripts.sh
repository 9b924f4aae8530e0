#!/usr/bin/env bash
# Every shell script of the source tree passes shellcheck: the files whose
# first line runs sh or bash, and the *.sh files that are sourced. Build
# directories (those with a CMakeCache.txt) and installed npm packages are
# not the project's own.
#   check_shell_scripts.sh SOURCE_DIR   (SHELLCHECK: the program, if not on PATH)
set -euo pipefail
source=$(cd "$1" && pwd)
scripts=()
while IFS= read -r -d '' file; do
  case $file in
    *.sh) scripts+=("$file") ;;
    *) if head -n1 -- "$file" | grep -Eq '^#!(/usr)?/bin/(env )?(ba)?sh\b'; then scripts+=("$file"); fi ;;
  esac
done < <(find "$source" \( -name .git -o -name node_modules -o -exec test -e '{}/CMakeCache.txt' \; \) -prune \
  -o -type f -print0)
[ ${#scripts[@]} -gt 0 ] || { echo "no shell scripts found under $source" >&2; exit 1; }
printf '%s\n' "${scripts[@]#"$source"/}"
cd "$source"
"${SHELLCHECK:-shellcheck}" -x "${scripts[@]}"
echo "${#scripts[@]} scripts pass shellcheck"

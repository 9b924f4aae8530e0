#!/usr/bin/env bash
# npm ci of a package.json and its lock file into a folder of the build, at
# build time, saying which packages could not be fetched when it fails (the
# npm registry out of reach, most often).
#   npm_ci.sh NPM SOURCE_DIR PREFIX   (SOURCE_DIR holds package.json and package-lock.json)
set -euo pipefail
npm=$1 source=$2 prefix=$3
mkdir -p "$prefix"
cp "$source/package.json" "$source/package-lock.json" "$prefix/"
if ! "$npm" ci --prefix "$prefix" --no-audit --no-fund --loglevel=error; then
  packages=$(sed -n '/"dependencies"/,/}/s/^ *"\([^"]*\)": *"\([^"]*\)".*/\1 \2/p' "$source/package.json" | paste -sd, - | sed 's/,/, /g')
  registry=$("$npm" config get registry 2>/dev/null || echo "the npm registry")
  echo "npm ci could not install $packages (pinned in $source/package-lock.json) from $registry." >&2
  echo "Without the registry the build cannot fetch them: build again once it can be reached." >&2
  exit 1
fi

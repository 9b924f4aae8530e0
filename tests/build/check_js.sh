#!/usr/bin/env bash
# The page's JavaScript checked as the C++ is: its JSDoc types by
# TypeScript's checker (types), lint and layout by ESLint (lint), with the
# packages tests/build/js/package-lock.json pins.
#   check_js.sh types|lint SOURCE_DIR PACKAGES   (PACKAGES: where npm ci put them; NODE: node)
set -euo pipefail
what=$1 packages=$3
source=$(cd "$2" && pwd)
cd "$source"
node=${NODE:-node}
case "$what" in
  types)
    # The page's modules (the workers, scripts of a worker's scope, are
    # linted only), and what their packages and window.dots are (page_packages.d.ts).
    modules=()
    for file in web/*.js web/app/*.js; do
      case "$file" in *worker.js) ;; *) modules+=("$file") ;; esac
    done
    "$node" "$packages/node_modules/typescript/bin/tsc" --allowJs --checkJs --noEmit --skipLibCheck \
      --target es2022 --module es2022 --moduleResolution bundler --lib es2022,dom,dom.iterable \
      tests/build/js/page_packages.d.ts "${modules[@]}"
    echo "the page's modules' types hold"
    ;;
  lint)
    "$node" "$packages/node_modules/eslint/bin/eslint.js" --max-warnings 0 --config "$packages/eslint.config.mjs" \
      web tests/web bench/web scripts
    echo "the page's JavaScript and its tests' pass ESLint"
    ;;
  *) echo "usage: $0 types|lint SOURCE_DIR PACKAGES" >&2; exit 2 ;;
esac

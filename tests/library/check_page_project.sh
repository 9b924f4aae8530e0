#!/bin/sh
# The page the web build made of tests/library/own_project, a project of
# one's own (make page PROJECT=DIR): the page, its program, the modules and
# packages it loads, each there and not empty.
#   check_page_project.sh WEB_BUILD
set -eu
page=$1/pages/own_program
status=0
for file in index.html own_program.js own_program.wasm program_page.js pc.js monitor.js style.css npm; do
  if [ ! -s "$page/$file" ]; then
    echo "FAIL: no $page/$file" >&2
    status=1
  fi
done
grep -q 'own_program' "$page/index.html" || { echo "FAIL: $page/index.html does not load own_program" >&2; status=1; }
grep -q 'data-key="q"' "$page/index.html" || { echo "FAIL: $page/index.html has no on-screen key q" >&2; status=1; }
exit $status

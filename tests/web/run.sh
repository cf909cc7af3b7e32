#!/usr/bin/env bash
# Builds the page (scripts/web, incremental) and tests it in headless
# Chromium (PageTest.mjs); screenshots go to build/web-test/. Exits 77, the
# CTest skip code, saying why, when the browser build cannot be made here
# for want of its third-party sources or Chromium cannot start.
set -uo pipefail
cd "$(dirname "$0")/../.."
sources="${SPELLPATH_THIRD_PARTY:-../shared/third_party}"
for archive in bullet_3.24+dfsg.orig.tar.xz imgui_1.86+ds.orig.tar.xz \
               recastnavigation-1.5.1+git20210215.e75adf8.tar.gz; do
  if [[ ! -f "$sources/$archive" ]]; then
    echo "SKIPPED: the browser build was not tested: $archive is not in $sources (set SPELLPATH_THIRD_PARTY)"
    exit 77
  fi
done
bash scripts/web || { echo "the browser build failed"; exit 1; }
exec node tests/web/PageTest.mjs build/web build/web-test

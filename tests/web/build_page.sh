#!/bin/sh
# Builds the page that the web tests open, with the emscripten that is there:
# a test installs nothing (scripts/web and scripts/test do). Without
# emscripten it skips, and the tests find no page and skip too; in CI
# (CI=true), where every test must run, it fails.
#
#   build_page.sh SOURCE_DIR
set -eu
if ! command -v emcmake >/dev/null 2>&1; then
    echo "emscripten is not installed (Debian's package emscripten; scripts/web installs it)"
    [ "${CI:-}" = true ] && { echo "CI=true: a missing tool fails the test"; exit 1; }
    exit 77
fi
exec "$1/scripts/web" --no-install

#!/bin/sh
# The size check fails on a file of the toolkit or the page's script of 370
# lines and on a README of 26 500 bytes, naming it, and passes one line or
# byte fewer and a long file elsewhere: each case plants one file in a tree
# of its own beside a README that fits.
#
#   check_file_sizes_test.sh SOURCE_DIR
set -eu
check=$1/tests/style/check_file_sizes.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# plant EXPECTED FILE LINES [BYTES]: FILE of LINES lines (of BYTES bytes in
# all, where given); EXPECTED is pass or fail.
plant() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/src/toolkit" "$work/tree/web/page" "$work/tree/$(dirname "$2")"
    printf 'x\n' >"$work/tree/README.md"
    if [ $# -ge 4 ]; then
        # LINES lines, the last made long enough for BYTES.
        awk -v n="$3" -v b="$4" 'BEGIN {
            for (i = 1; i < n; ++i) print "x";
            s = ""; for (i = 2 * (n - 1) + 1; i < b; ++i) s = s "x"; print s }' >"$work/tree/$2"
    else
        awk -v n="$3" 'BEGIN { for (i = 1; i <= n; ++i) print "x" }' >"$work/tree/$2"
    fi
    status=0
    sh "$check" "$work/tree" >"$work/out" 2>&1 || status=$?
    if [ "$1" = pass ] && [ "$status" -ne 0 ]; then
        echo "FAIL: $2 of $3 lines${4:+, $4 bytes} is refused:"
        cat "$work/out"
        failures=$((failures + 1))
    elif [ "$1" = fail ] && { [ "$status" -eq 0 ] || ! grep -q "^$2: " "$work/out"; }; then
        echo "FAIL: $2 of $3 lines${4:+, $4 bytes} passes, or is not named (status $status):"
        cat "$work/out"
        failures=$((failures + 1))
    fi
}

plant fail src/toolkit/window.cpp 370
plant fail src/toolkit/qt/main_window.cpp 400
plant fail web/page/page.js 370
plant fail web/page/page.css 370
plant fail README.md 10 26500

plant pass src/toolkit/window.cpp 369
plant pass src/toolkit/qt/main_window.h 369
plant pass web/page/page.js 369
plant pass README.md 10 26499
plant pass src/app/form1.cpp 2000
plant pass tests/unit/raster_test.cpp 2000
plant pass docs/testing.md 10 60000

[ "$failures" -eq 0 ] || exit 1
echo "the size check refuses every planted file over its size and passes those within"

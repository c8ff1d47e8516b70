#!/bin/sh
# The page script's check fails on a fault planted in a copy of web/page and
# names the module, and passes the copy as it is: each case plants one fault
# in a copy of its own.
#
#   check_page_script_test.sh SOURCE_DIR NODE
set -eu
root=$1
node=$2
check=$root/tests/style/check_page_script.js
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

copy() {
    rm -rf "$work/page"
    cp -R "$root/web/page" "$work/page"
}

# run: the check over the copy; its status in $status, its words in $work/out.
run() {
    status=0
    "$node" "$check" "$root" "$work/page" >"$work/out" 2>&1 || status=$?
    if [ "$status" -eq 77 ]; then
        cat "$work/out"
        exit 77
    fi
}

copy
run
if [ "$status" -ne 0 ]; then
    echo "FAIL: the page's modules as they are do not pass:"
    cat "$work/out"
    failures=$((failures + 1))
fi

# plant MODULE TEXT WHAT: TEXT appended to MODULE fails the check, naming it.
plant() {
    copy
    printf '%s\n' "$2" >>"$work/page/$1"
    run
    if [ "$status" -eq 0 ] || ! grep -q "$1" "$work/out"; then
        echo "FAIL: $3 in $1 passes, or is not named (status $status):"
        cat "$work/out"
        failures=$((failures + 1))
    fi
}

plant util.js 'function (' 'a syntax error'
plant touch.js 'console.log(noSuchName);' 'a name nobody defines'
plant layout.js 'console.log(768);' "one of the design's numbers"
plant keys.js '/* global NoSuchModule */' 'a name no module gives'
plant spoken.js '/* exported Page */' 'a name two modules give'

[ "$failures" -eq 0 ] || exit 1
echo "the page script's check finds every planted fault"

#!/bin/sh
# A test whose tool is missing skips (77) on a developer's machine and fails,
# naming the tool, in CI (CI=true): each harness is run with no tool on its
# path (the shell's), asked for a tool that is nowhere (Python's) or with
# Chromium or ESLint pointed nowhere (node's), once without CI and once with it.
#
#   missing_tools_test.sh SOURCE_DIR NODE PYTHON    (NODE empty: no node)
set -eu
root=$1
node=$2
python=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/page.html"
failures=0

# check WHAT PATH COMMAND...: WHAT must be named in the output of both runs.
check() {
    what=$1
    path=$2
    shift 2
    status=0
    env -u CI PATH="$path" VODOGLED_CHROMIUM=/nonexistent VODOGLED_ESLINT=/nonexistent "$@" >"$work/out" 2>&1 || status=$?
    if [ "$status" -ne 77 ] || ! grep -q "$what" "$work/out"; then
        echo "FAIL: without CI, $* exited $status, not 77 naming $what:"
        cat "$work/out"
        failures=$((failures + 1))
    fi
    status=0
    env CI=true PATH="$path" VODOGLED_CHROMIUM=/nonexistent VODOGLED_ESLINT=/nonexistent "$@" >"$work/out" 2>&1 || status=$?
    if [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || ! grep -q "$what" "$work/out"; then
        echo "FAIL: with CI=true, $* exited $status, not a failure naming $what:"
        cat "$work/out"
        failures=$((failures + 1))
    fi
}

check clang-format /nonexistent /bin/sh "$root/tests/style/check_format.sh" "$root"
check clang-tidy /nonexistent /bin/sh "$root/tests/style/check_tidy.sh" "$root" "$work" 1
check emscripten /nonexistent /bin/sh "$root/tests/web/build_page.sh" "$root"
check emscripten /nonexistent /bin/sh "$root/tests/style/check_tidy_web.sh" "$root" "$work" 1
check desktop-file-validate /nonexistent \
    /bin/sh "$root/tests/install/install_test.sh" desktop "$work/x.desktop"
check vodogled-no-such-tool "$PATH" "$python" -c "import sys; sys.path.insert(0, sys.argv[1]); \
import xharness; xharness.run_test(xharness.need, 'vodogled-no-such-tool')" "$root/tests/e2e"
# Without node (outside CI) the web tests are left out, and so is this case.
if [ -n "$node" ]; then
    check /nonexistent "$PATH" \
        "$node" "$root/tests/web/resize_test.js" "$work/page.html" /nonexistent "$work/web"
    check eslint "$PATH" "$node" "$root/tests/style/check_page_script.js" "$root"
fi

[ "$failures" -eq 0 ] || exit 1
echo "every harness skips without CI and fails with CI=true"

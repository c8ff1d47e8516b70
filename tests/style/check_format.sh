#!/bin/sh
# Every C++ file of the project is formatted as .clang-format says.
set -eu
root=$1
if ! command -v clang-format >/dev/null 2>&1; then
    echo "clang-format is not installed"
    # CI runs every test: there a missing tool fails rather than skips.
    [ "${CI:-}" = true ] && { echo "CI=true: a missing tool fails the test"; exit 1; }
    exit 77
fi
cd "$root"
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests tools bench -name '*.cpp' -o -name '*.h')
# shellcheck disable=SC2086
clang-format --dry-run -Werror $files

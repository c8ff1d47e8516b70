#!/bin/sh
# clang-tidy, with the checks of .clang-tidy, finds nothing in the program's
# sources (src/ and tools/), each compiled as the build compiles it
# (BUILD_DIR/compile_commands.json). Skips (77) without clang-tidy, and fails
# then in CI (CI=true), where every test must run.
#
#   check_tidy.sh SOURCE_DIR BUILD_DIR JOBS
set -eu
root=$1
build=$2
jobs=$3
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [ -z "$tidy" ]; then
    echo "clang-tidy is not installed"
    [ "${CI:-}" = true ] && { echo "CI=true: a missing tool fails the test"; exit 1; }
    exit 77
fi
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The translation units of src/ and tools/ that the build compiles.
python3 - "$root" "$build/compile_commands.json" >"$work/files" <<'PY'
import json, os, sys
root = os.path.realpath(sys.argv[1])
units = set()
for entry in json.load(open(sys.argv[2])):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    if any(path.startswith(os.path.join(root, top) + os.sep) for top in ("src", "tools")):
        units.add(path)
print("\n".join(sorted(units)))
PY
[ -s "$work/files" ] || { echo "no sources of src/ or tools/ in the build"; exit 1; }

# One clang-tidy a file, JOBS at once; each writes its findings apart.
status=0
# shellcheck disable=SC2016 # expanded by the inner shell
xargs -P "$jobs" -I{} sh -c '"$1" -p "$2" --quiet "$3" >"$4/$(echo "$3" | tr / _).out" 2>&1' \
    tidy "$tidy" "$build" {} "$work" <"$work/files" || status=$?
cat "$work"/*.out | grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' | sort -u >"$work/findings" || true
if [ -s "$work/findings" ]; then
    echo "clang-tidy finds $(wc -l <"$work/findings") thing(s):"
    cat "$work/findings"
    exit 1
fi
if [ "$status" -ne 0 ]; then
    echo "clang-tidy failed:"
    cat "$work"/*.out
    exit 1
fi
echo "clang-tidy: nothing found in $(wc -l <"$work/files") files"

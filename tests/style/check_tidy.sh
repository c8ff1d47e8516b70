#!/bin/sh
# clang-tidy, with the checks of .clang-tidy, finds nothing in the program's
# sources (src/ and tools/, or the FOLDERs given), each compiled as the build
# compiles it (BUILD_DIR/compile_commands.json); and every C++ file of the
# source tree that the build compiles, tests and benchmarks too, is compiled
# with the project's strict warnings. Skips (77) without clang-tidy, and
# fails then in CI (CI=true), where every test must run.
#
#   check_tidy.sh SOURCE_DIR BUILD_DIR JOBS [FOLDER...]
set -eu
root=$1
build=$2
jobs=$3
shift 3
[ $# -gt 0 ] || set -- src tools
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [ -z "$tidy" ]; then
    echo "clang-tidy is not installed"
    [ "${CI:-}" = true ] && { echo "CI=true: a missing tool fails the test"; exit 1; }
    exit 77
fi
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The translation units of the folders that the build compiles; any file of
# the source tree compiled without the strict warnings fails here.
python3 - "$root" "$build" "$@" >"$work/files" <<'PY'
import json, os, shlex, sys
root = os.path.realpath(sys.argv[1])
build = os.path.realpath(sys.argv[2])
tops = sys.argv[3:]
strict = {"-Wshadow", "-Wconversion", "-Wsign-conversion", "-Wold-style-cast"}
units, lax = set(), set()
for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    if not path.startswith(root + os.sep) or path.startswith(build + os.sep):
        continue
    args = entry.get("arguments") or shlex.split(entry["command"])
    if not strict <= set(args):
        lax.add(os.path.relpath(path, root))
    if any(path.startswith(os.path.join(root, top) + os.sep) for top in tops):
        units.add(path)
if lax:
    print("compiled without " + " ".join(sorted(strict)) + ":", *sorted(lax), sep="\n  ",
          file=sys.stderr)
    sys.exit(1)
print("\n".join(sorted(units)))
PY
[ -s "$work/files" ] || { echo "no sources of $* in the build"; exit 1; }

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

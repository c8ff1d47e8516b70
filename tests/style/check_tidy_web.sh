#!/bin/sh
# clang-tidy over the web page's own sources (web/src) as its emscripten
# build compiles them: check_tidy.sh on that build's compile_commands.json,
# with em++ written out as the clang and the flags it stands for, which
# clang-tidy does not know. Skips (77) without emscripten or the page's
# build, and fails then in CI (CI=true), where every test must run.
#
#   check_tidy_web.sh SOURCE_DIR WEB_BUILD_DIR JOBS
set -eu
root=$1
web=$2
jobs=$3
missing() {
    echo "$1"
    [ "${CI:-}" = true ] && { echo "CI=true: a missing tool fails the test"; exit 1; }
    exit 77
}
command -v em++ >/dev/null 2>&1 || missing "emscripten is not installed"
[ -f "$web/compile_commands.json" ] || missing "no $web/compile_commands.json (scripts/web)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}" em++ --cflags >"$work/cflags"
python3 - "$web/compile_commands.json" "$work/cflags" >"$work/compile_commands.json" <<'PY'
import json, shlex, sys
flags, kept = shlex.split(open(sys.argv[2]).read()), []
# The back end's own options (-mllvm X) mean nothing to clang-tidy.
while flags:
    flag = flags.pop(0)
    if flag == "-mllvm":
        flags.pop(0)
    else:
        kept.append(flag)
entries = json.load(open(sys.argv[1]))
for entry in entries:
    args = entry.get("arguments") or shlex.split(entry["command"])
    entry.pop("arguments", None)
    entry["command"] = shlex.join(["clang++"] + kept + args[1:])
json.dump(entries, sys.stdout, indent=1)
PY
exec "$root/tests/style/check_tidy.sh" "$root" "$work" "$jobs" web/src

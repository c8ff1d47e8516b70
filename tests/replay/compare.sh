#!/bin/sh
# Replays random action sequences with a reference runner and with another
# (the runner without Qt, or a cross build's under its emulator), and
# compares what the two wrote, byte for byte: the log, standard error and the
# exit status.
#
#   compare.sh SEQUENCES REFERENCE DIR COUNT FIRST LAST RUNNER...
#
# SEQUENCES, a native vodogled-sequences, writes COUNT sequences into DIR;
# those numbered FIRST to LAST are replayed by REFERENCE (vodogled-script or
# vodogled-replay) and by the command RUNNER... with the file appended, such
# as `qemu-aarch64-static -L /usr/aarch64-linux-gnu vodogled-replay`. The logs
# of a sequence that differs are kept in DIR.
set -eu
[ $# -ge 7 ] || { echo "usage: compare.sh SEQUENCES REFERENCE DIR COUNT FIRST LAST RUNNER..." >&2; exit 2; }
sequences=$1 reference=$2 dir=$3 count=$4 first=$5 last=$6
shift 6
for tool in "$sequences" "$reference"; do
    if [ ! -x "$tool" ]; then
        echo "compare: no $tool: build it first (the preset optimised, for a cross build)" >&2
        exit 1
    fi
done

rm -rf "$dir"
mkdir -p "$dir"
"$sequences" "$dir" "$count"

differ=0
i=$first
while [ "$i" -le "$last" ]; do
    script=$dir/seq$i.txt
    reference_status=0
    "$reference" "$script" >"$dir/reference$i.log" 2>"$dir/reference$i.err" || reference_status=$?
    runner_status=0
    "$@" "$script" >"$dir/runner$i.log" 2>"$dir/runner$i.err" || runner_status=$?
    if [ "$reference_status" -ne 0 ]; then
        echo "seq$i.txt: the reference runner ended with status $reference_status"
        if [ "$differ" -lt 3 ]; then
            head -n 20 "$dir/reference$i.err"
        fi
        differ=$((differ + 1))
    elif [ "$runner_status" -ne 0 ] || ! cmp -s "$dir/reference$i.log" "$dir/runner$i.log" ||
        ! cmp -s "$dir/reference$i.err" "$dir/runner$i.err"; then
        echo "seq$i.txt: the runners differ (its exit status $runner_status)"
        # The first few differences in full; a build that is wrong everywhere
        # need not print every log.
        if [ "$differ" -lt 3 ]; then
            diff "$dir/reference$i.log" "$dir/runner$i.log" | head -n 20 || true
            diff "$dir/reference$i.err" "$dir/runner$i.err" | head -n 20 || true
        fi
        differ=$((differ + 1))
    else
        rm -f "$dir/reference$i.log" "$dir/reference$i.err" "$dir/runner$i.log" "$dir/runner$i.err"
    fi
    i=$((i + 1))
done
echo "sequences $first to $last of $count: $differ differ"
[ "$differ" -eq 0 ]

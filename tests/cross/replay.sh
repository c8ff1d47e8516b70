#!/bin/sh
# Replays random action sequences with the native runner and with the runner
# of a cross build under its emulator, and compares what the two wrote, byte
# for byte: the log, standard error and the exit status.
#
#   replay.sh SEQUENCES NATIVE DIR COUNT FIRST LAST CROSS...
#
# SEQUENCES, the native vodogled-sequences, writes COUNT sequences into DIR;
# those numbered FIRST to LAST are replayed by NATIVE (vodogled-script or
# vodogled-replay) and by the command CROSS... with the file appended, such as
# `qemu-aarch64-static -L /usr/aarch64-linux-gnu vodogled-replay`. The logs
# of a sequence that differs are kept in DIR.
set -eu
[ $# -ge 7 ] || { echo "usage: replay.sh SEQUENCES NATIVE DIR COUNT FIRST LAST CROSS..." >&2; exit 2; }
sequences=$1 native=$2 dir=$3 count=$4 first=$5 last=$6
shift 6
for tool in "$sequences" "$native"; do
    if [ ! -x "$tool" ]; then
        echo "replay: no native $tool: build the preset optimised first" >&2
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
    native_status=0
    "$native" "$script" >"$dir/native$i.log" 2>"$dir/native$i.err" || native_status=$?
    cross_status=0
    "$@" "$script" >"$dir/cross$i.log" 2>"$dir/cross$i.err" || cross_status=$?
    if [ "$native_status" -ne 0 ]; then
        echo "seq$i.txt: the native runner ended with status $native_status"
        [ "$differ" -lt 3 ] && head -n 20 "$dir/native$i.err"
        differ=$((differ + 1))
    elif [ "$cross_status" -ne 0 ] || ! cmp -s "$dir/native$i.log" "$dir/cross$i.log" ||
        ! cmp -s "$dir/native$i.err" "$dir/cross$i.err"; then
        echo "seq$i.txt: the logs differ (status $native_status natively, $cross_status here)"
        # The first few differences in full; a build that is wrong everywhere
        # need not print every log.
        if [ "$differ" -lt 3 ]; then
            diff "$dir/native$i.log" "$dir/cross$i.log" | head -n 20 || true
            diff "$dir/native$i.err" "$dir/cross$i.err" | head -n 20 || true
        fi
        differ=$((differ + 1))
    else
        rm -f "$dir/native$i.log" "$dir/native$i.err" "$dir/cross$i.log" "$dir/cross$i.err"
    fi
    i=$((i + 1))
done
echo "sequences $first to $last of $count: $differ differ"
[ "$differ" -eq 0 ]

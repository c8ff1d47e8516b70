#!/usr/bin/env python3
"""Every GoogleTest test's ctest name is its GoogleTest name, and that name
stays the same from one link to the next.

A test's name is what `ctest -R`, `--rerun-failed`, the cost data behind
`-j` and a CI's history hold on to. Discovery that appends a parameter's
printed value names a test by the bytes of a struct, pointers among them,
which move with every link and every run; a name generator that prints a
value does the same. So each binary lists its tests twice, once at fixed
addresses and once at randomised ones, as two links would place them, and
the names must match each other and the names ctest was given.

usage: check_test_names.py CTEST BUILD_DIR BINARY...
"""

import json
import shutil
import subprocess
import sys


def listed_names(command):
    """The tests a GoogleTest binary lists, as Suite.Test, comments dropped."""
    out = subprocess.run(command + ["--gtest_list_tests"], check=True,
                         capture_output=True, text=True).stdout
    names = []
    suite = None
    for line in out.splitlines():
        if not line.strip():
            continue
        head = line.split("#", 1)[0].rstrip()
        if line.startswith("  "):
            names.append(suite + head.strip())
        else:
            suite = head
    return names


def main():
    ctest, build, binaries = sys.argv[1], sys.argv[2], sys.argv[3:]
    shown = json.loads(subprocess.run(
        [ctest, "--test-dir", build, "--show-only=json-v1"], check=True,
        capture_output=True, text=True).stdout)
    by_binary = {}
    for test in shown["tests"]:
        command = test.get("command") or []
        if command and command[0] in binaries:
            filters = [a for a in command if a.startswith("--gtest_filter=")]
            by_binary.setdefault(command[0], []).append(
                (test["name"], filters[0][len("--gtest_filter="):] if filters else None))

    fixed = ["setarch", "-R"] if shutil.which("setarch") else []
    faults = []
    for binary in binaries:
        at_fixed = listed_names(fixed + [binary])
        at_random = listed_names([binary])
        if at_fixed != at_random:
            moved = sorted(set(at_fixed) ^ set(at_random))
            faults.append(f"{binary}: names change with where the values lie: {moved[:3]}")
        given = by_binary.get(binary, [])
        if not given:
            faults.append(f"{binary}: ctest was given none of its tests")
        for name, gtest_name in given:
            if name != gtest_name:
                faults.append(f"{binary}: ctest names {gtest_name!r} {name!r}")
        missing = sorted(set(at_fixed) - {name for name, _ in given})
        if missing:
            faults.append(f"{binary}: not in ctest: {missing[:3]}")

    for fault in faults[:20]:
        print(fault)
    if len(faults) > 20:
        print(f"... and {len(faults) - 20} more")
    if faults:
        return 1
    print("every test is named as GoogleTest names it, at any address")
    return 0


if __name__ == "__main__":
    sys.exit(main())

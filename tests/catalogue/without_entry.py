#!/usr/bin/env python3
"""Writes a catalogue with one entry, the one of the given msgid, taken out.

    without_entry.py CATALOGUE MSGID OUTPUT
"""

import os
import sys


def main():
    source, msgid, output = sys.argv[1:]
    with open(source, encoding="utf-8") as f:
        entries = f.read().split("\n\n")
    kept = [e for e in entries if f'\nmsgid "{msgid}"\n' not in f"\n{e}\n"]
    if len(kept) != len(entries) - 1:
        sys.exit(f"{source}: no single entry of msgid {msgid!r}")
    os.makedirs(os.path.dirname(output), exist_ok=True)
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n\n".join(kept))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes a catalogue that the build takes but that is hostile at run time:
the English one with controls, U+FFFF, XML's own characters and an `&` in
a text the picture draws ("GLADINA") and in a button's caption
("Začetek"), under the code xx.

    hostile_catalogue.py ENGLISH OUTPUT
"""

import os
import sys

# What the picture's surface label and the start button then show.
SURFACE = 'SUR\\aFACE\\033[2J & <b> \uffff\ufffe ]]> \\r \\"'
START = "St&art &&"


def main():
    source, output = sys.argv[1:]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    for old, new in (('msgid "GLADINA"\nmsgstr "SURFACE"',
                      f'msgid "GLADINA"\nmsgstr "{SURFACE}"'),
                     ('msgid "Začetek"\nmsgstr "Start"', f'msgid "Začetek"\nmsgstr "{START}"')):
        if old not in text:
            sys.exit(f"{source}: no {old!r}")
        text = text.replace(old, new)
    os.makedirs(os.path.dirname(output), exist_ok=True)
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()

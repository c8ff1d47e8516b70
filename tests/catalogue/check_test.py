#!/usr/bin/env python3
"""The catalogues' check: every catalogue of the program has every text of
the template, and the check names a text that a catalogue lacks, holds only
as fuzzy, or translates from an older Slovene; such a catalogue still
compiles, and only --strict fails on it.

    check_test.py LANG_DIR
"""

import glob
import os
import subprocess
import sys
import tempfile

LANG = sys.argv[1]
TOOL = os.path.join(LANG, "make_catalogue.py")
TEMPLATE = os.path.join(LANG, "vodogled.pot")
failures = []


def run(catalogues, strict, folder):
    args = [sys.executable, TOOL, "--template", TEMPLATE,
            "--output", os.path.join(folder, "table.cpp")] + catalogues
    if strict:
        args.insert(2, "--strict")
    return subprocess.run(args, capture_output=True, text=True)


def expect(what, ok):
    if not ok:
        failures.append(what)


def english():
    with open(os.path.join(LANG, "en.po"), encoding="utf-8") as f:
        return f.read()


def write(folder, text):
    path = os.path.join(folder, "en.po")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return [path]


with tempfile.TemporaryDirectory() as folder:
    shipped = sorted(glob.glob(os.path.join(LANG, "*.po")))
    expect("the program has the English catalogue", any(p.endswith("en.po") for p in shipped))
    result = run(shipped, True, folder)
    expect(f"the program's catalogues are complete: {result.stderr}",
           result.returncode == 0 and result.stderr == "")

    text = english()
    cases = [
        ("an entry taken out",
         text.replace('msgid "GLADINA"\nmsgstr "SURFACE"\n', ""), '"GLADINA"'),
        ("an entry left untranslated",
         text.replace('msgstr "SURFACE"', 'msgstr ""'), '"GLADINA"'),
        ("a fuzzy entry",
         text.replace('msgid "GLADINA"', '#, fuzzy\nmsgid "GLADINA"'), '"GLADINA"'),
        # Translated from a Slovene that the template no longer has.
        ("a stale entry",
         text.replace('msgid "GLADINA"', 'msgid "GLADINA!"'), '"GLADINA"'),
    ]
    for what, changed, named in cases:
        expect(f"{what}: the fixture differs", changed != text)
        lenient = run(write(folder, changed), False, folder)
        expect(f"{what}: builds ({lenient.returncode}, {lenient.stderr})", lenient.returncode == 0)
        expect(f"{what}: names {named} ({lenient.stderr!r})",
               named in lenient.stderr and lenient.stderr.count("no translation") == 1)
        strict = run(write(folder, changed), True, folder)
        expect(f"{what}: fails the strict check", strict.returncode != 0)

    broken = run(write(folder, text.replace('msgstr "SURFACE"', 'msgstr SURFACE')), False, folder)
    expect(f"a line that cannot be read is an error with its place: {broken.stderr!r}",
           broken.returncode != 0 and "en.po:" in broken.stderr)

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)

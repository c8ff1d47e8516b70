#!/usr/bin/env python3
"""A teacher's own catalogue through the build: what a PO editor or a text
editor may hand it. A catalogue the program cannot use stops the build with
the file and the line and what to do, never a traceback and never an error
in the generated table; one it can use (a byte-order mark, gettext's
escapes) builds and means what gettext reads in it.

    hostile_test.py LANG_DIR
"""

import os
import subprocess
import sys
import tempfile

LANG = sys.argv[1]
TOOL = os.path.join(LANG, "make_catalogue.py")
TEMPLATE = os.path.join(LANG, "vodogled.pot")
failures = []

with open(os.path.join(LANG, "en.po"), encoding="utf-8") as f:
    ENGLISH = f.read()

# The entry most cases change, and the line it stands on.
SURFACE = 'msgid "GLADINA"\nmsgstr "SURFACE"\n'
SURFACE_LINE = ENGLISH[:ENGLISH.index(SURFACE)].count("\n") + 2
MESSAGE = 'msgstr "The picture could not be saved to “%1”: %2."'
MESSAGE_LINE = ENGLISH[:ENGLISH.index(MESSAGE)].count("\n") + 1
CHARSET_LINE = ENGLISH[:ENGLISH.index("charset=")].count("\n") + 1
# The first line that is not ASCII, where another encoding shows first.
FIRST_LETTER_LINE = ENGLISH[:next(i for i, c in enumerate(ENGLISH) if ord(c) > 127)].count(
    "\n") + 1


def changed(old, new):
    assert old in ENGLISH, old
    return ENGLISH.replace(old, new).encode("utf-8")


def build(folder, files):
    paths = []
    for name, data in files:
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            f.write(data)
        paths.append(path)
    table = os.path.join(folder, "table.cpp")
    if os.path.exists(table):
        os.remove(table)
    run = subprocess.run([sys.executable, TOOL, "--template", TEMPLATE, "--output", table]
                         + paths, capture_output=True)
    text = ""
    if os.path.exists(table):
        with open(table, encoding="utf-8") as f:
            text = f.read()
    return run, text


def c_text(text):
    """A text as the table writes it."""
    sys.path.insert(0, LANG)
    import make_catalogue
    return make_catalogue.c_string(text)


SAVE_AS = "save it as UTF-8"
LONG = "x" * 32769

# (what, files, None for a catalogue that builds or the file:line the error
# names and a phrase of it, and for one that builds a text its table holds)
CASES = [
    ("CP1250", [("de.po", ENGLISH.encode("cp1250"))], ("de.po", FIRST_LETTER_LINE, SAVE_AS),
     None),
    ("UTF-16 with its mark", [("de.po", ENGLISH.encode("utf-16"))], ("de.po", 1, SAVE_AS), None),
    ("UTF-16 without a mark", [("de.po", ENGLISH.encode("utf-16-le"))],
     ("de.po", 1, SAVE_AS), None),
    ("a header of another encoding",
     [("de.po", changed("charset=UTF-8", "charset=CP1250"))], ("de.po", CHARSET_LINE, SAVE_AS),
     None),
    ("a byte-order mark", [("de.po", b"\xef\xbb\xbf" + ENGLISH.encode("utf-8"))], None,
     c_text("SURFACE")),
    ("sl.po, the program's own language", [("sl.po", ENGLISH.encode("utf-8"))],
     ("sl.po", None, "Slovene is the program's own language"), None),
    ("EN.po", [("EN.po", ENGLISH.encode("utf-8"))], ("EN.po", None, "not a language tag"), None),
    ("a name with a space", [("x y.po", ENGLISH.encode("utf-8"))],
     ("x y.po", None, "not a language tag"), None),
    ("a country", [("pt_BR.po", ENGLISH.encode("utf-8"))], None, '"pt_BR"'),
    ("an entry twice", [("de.po", changed(SURFACE, SURFACE + "\n" + SURFACE))],
     ("de.po", SURFACE_LINE + 2, "stands twice"), None),
    ("a text longer than any may be",
     [("de.po", changed('msgstr "SURFACE"', f'msgstr "{LONG}"'))],
     ("de.po", SURFACE_LINE, "32769 bytes"), None),
    ("a placeholder dropped",
     [("de.po", changed(MESSAGE, 'msgstr "The picture could not be saved: %2."'))],
     ("de.po", MESSAGE_LINE, "fills in %2, the Slovene %1, %2"), None),
    ("a placeholder of its own",
     [("de.po", changed(MESSAGE, 'msgstr "%3 could not be saved to %1: %2."'))],
     ("de.po", MESSAGE_LINE, "fills in %1, %2, %3"), None),
    ("a placeholder twice, in another order",
     [("de.po", changed(MESSAGE, 'msgstr "%2: %1 (%1)."'))], None, c_text("%2: %1 (%1).")),
    ("a quote escaped where the string should close",
     [("de.po", changed('msgstr "SURFACE"', 'msgstr "abc\\"'))],
     ("de.po", SURFACE_LINE, "no closing quote"), None),
    ("a word after the string", [("de.po", changed('msgstr "SURFACE"', 'msgstr "abc" x'))],
     ("de.po", SURFACE_LINE, "only another string"), None),
    ("an unknown escape", [("de.po", changed('msgstr "SURFACE"', 'msgstr "a\\qb"'))],
     ("de.po", SURFACE_LINE, "unknown escape \\q"), None),
    ("gettext's escapes",
     [("de.po", changed('msgstr "SURFACE"', 'msgstr "\\x41\\102\\"\\\\\\t" "C"'))], None,
     c_text('AB"\\\tC')),
    ("an escape that is not UTF-8", [("de.po", changed('msgstr "SURFACE"', 'msgstr "\\xff"'))],
     ("de.po", SURFACE_LINE, "not UTF-8"), None),
    ("plural forms", [("de.po", changed('msgstr "SURFACE"', 'msgstr[0] "SURFACE"'))],
     ("de.po", SURFACE_LINE, "no plural forms"), None),
]

with tempfile.TemporaryDirectory() as root:
    for n, (what, files, error, holds) in enumerate(CASES):
        folder = os.path.join(root, str(n))
        os.makedirs(folder)
        run, table = build(folder, files)
        err = run.stderr.decode("utf-8", "replace")
        if "Traceback" in err:
            failures.append(f"{what}: a traceback: {err}")
            continue
        if error is None:
            if run.returncode != 0 or holds not in table:
                failures.append(f"{what}: does not build with {holds}: {err}")
            continue
        name, line, phrase = error
        place = os.path.join(folder, name) + ("" if line is None else f":{line}") + ":"
        if run.returncode == 0 or table:
            failures.append(f"{what}: builds")
        elif not err.startswith(place) or phrase not in err:
            failures.append(f"{what}: {err.strip()!r} does not name {place} and {phrase!r}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)

#!/usr/bin/env python3
"""Compiles the language catalogues into a C++ table.

The template (vodogled.pot) lists every text the program shows, in Slovene,
the program's own language; each NAME.po beside it is one more language. The
table holds, for every template entry, its text in each language, empty where
a catalogue lacks it (the program then shows the Slovene). Every missing or
stale entry is named on standard error; with --strict that fails the run.
"""

import argparse
import os
import sys


class Entry:
    def __init__(self):
        self.context = ""
        self.msgid = ""
        self.msgstr = ""
        self.fuzzy = False
        self.line = 0


def unquote(text, where):
    text = text.strip()
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise SystemExit(f"{where}: a string must stand in double quotes")
    out = []
    i = 1
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r"}
    while i < len(text) - 1:
        c = text[i]
        if c == "\\":
            i += 1
            if text[i] not in escapes:
                raise SystemExit(f"{where}: unknown escape \\{text[i]}")
            out.append(escapes[text[i]])
        else:
            out.append(c)
        i += 1
    return "".join(out)


def read_po(path):
    """The entries of a PO file, header left out. An entry starts at its
    msgctxt, or at its msgid when no msgctxt comes before it; a "fuzzy" flag
    in the comments before an entry marks it as not yet translated."""
    entries = []
    entry = None
    field = None
    fuzzy = False
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for number, raw in enumerate(lines, 1):
        line = raw.strip()
        where = f"{path}:{number}"
        if not line:
            continue
        if line.startswith("#"):
            if line.startswith("#,") and "fuzzy" in line:
                fuzzy = True
            continue
        keyword, _, rest = line.partition(" ")
        if keyword == "msgctxt" or (keyword == "msgid" and field != "msgctxt"):
            entry = Entry()
            entry.line = number
            entry.fuzzy = fuzzy
            fuzzy = False
            entries.append(entry)
        if keyword in ("msgctxt", "msgid", "msgstr"):
            expected = {"msgctxt": None, "msgid": None, "msgstr": "msgid"}[keyword]
            if expected is not None and field != expected:
                raise SystemExit(f"{where}: {keyword} without its msgid")
            field = keyword
            setattr(entry, {"msgctxt": "context"}.get(keyword, keyword), unquote(rest, where))
        elif line.startswith('"'):
            if entry is None or field is None:
                raise SystemExit(f"{where}: a string continues nothing")
            name = {"msgctxt": "context"}.get(field, field)
            setattr(entry, name, getattr(entry, name) + unquote(line, where))
        else:
            raise SystemExit(f"{where}: cannot read this line")
    return [e for e in entries if e.msgid != ""]


def c_string(text):
    out = ['"']
    for byte in text.encode("utf-8"):
        c = chr(byte)
        if c in '"\\':
            out.append("\\" + c)
        elif 0x20 <= byte < 0x7F and c != "?":
            out.append(c)
        else:
            out.append("\\%03o" % byte)
    out.append('"')
    return "".join(out)


def describe(entry):
    first = entry.msgid.split("\n", 1)[0]
    if len(first) > 50:
        first = first[:50] + "…"
    context = f" [{entry.context}]" if entry.context else ""
    return f'"{first}"{context}'


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--template", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--strict", action="store_true")
    parser.add_argument("--namespace", default="vodogled::res::catalogue")
    parser.add_argument("catalogues", nargs="*")
    args = parser.parse_args()

    template = read_po(args.template)
    keys = [(e.context, e.msgid) for e in template]
    seen = set()
    for e in template:
        if (e.context, e.msgid) in seen:
            raise SystemExit(f"{args.template}:{e.line}: {describe(e)} stands twice")
        seen.add((e.context, e.msgid))

    languages = []
    missing = 0
    for path in sorted(args.catalogues):
        code = os.path.splitext(os.path.basename(path))[0]
        found = {}
        for e in read_po(path):
            if e.msgstr and not e.fuzzy:
                found[(e.context, e.msgid)] = e.msgstr
        for e in template:
            if (e.context, e.msgid) not in found:
                print(f"{path}: no translation of {describe(e)};"
                      " the program shows it in Slovene", file=sys.stderr)
                missing += 1
        for key in found:
            if key not in seen:
                print(f"{path}: {key[1].splitlines()[0]!r} is not in the"
                      " template (the Slovene has changed?)", file=sys.stderr)
        languages.append((code, found))

    out = []
    out.append("// Written by src/res/lang/make_catalogue.py from the catalogues; do not edit.\n")
    out.append('#include "res/catalogue_table.h"\n\n')
    out.append(f"namespace {args.namespace} {{\n\n")
    out.append("namespace {\n\n")
    out.append(f"constexpr std::string_view kCodes[] = {{\"sl\"{''.join(', ' + c_string(c) for c, _ in languages)}}};\n\n")
    for n, (code, found) in enumerate(languages):
        out.append(f"// {code}\nconstexpr std::string_view kTexts{n}[] = {{\n")
        for key in keys:
            out.append(f"    {c_string(found.get(key, ''))},\n")
        out.append("};\n\n")
    out.append("constexpr vodogled::res::catalogue::CatalogueEntry kEntries[] = {\n")
    for context, msgid in keys:
        out.append(f"    {{{c_string(context)}, {c_string(msgid)}}},\n")
    out.append("};\n\n")
    out.append("// Slovene is the source: its column is the entries' own text.\n")
    out.append(f"constexpr const std::string_view* kColumns[] = {{nullptr{''.join(', kTexts' + str(n) for n in range(len(languages)))}}};\n\n")
    out.append("} // namespace\n\n")
    out.append("const vodogled::res::catalogue::CatalogueTable& table() noexcept\n{\n")
    out.append(f"    static const vodogled::res::catalogue::CatalogueTable t{{kCodes, kEntries, kColumns}};\n")
    out.append("    return t;\n}\n\n")
    out.append(f"}} // namespace {args.namespace}\n")
    with open(args.output, "w", encoding="utf-8") as f:
        f.write("".join(out))
    if args.strict and missing:
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

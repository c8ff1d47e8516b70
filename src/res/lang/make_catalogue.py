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
import re
import sys

# The longest text an entry may hold, in UTF-8 bytes, whatever the face: a
# compiler need not take a string literal longer than 65536 characters, and
# the page's compiler does not (the program's longest is some 8 KiB).
MAX_ENTRY_BYTES = 32768

# A language's code, its file's name: a language of ISO 639 in small
# letters, then perhaps a country of ISO 3166 in capitals, as gettext names
# its catalogues ("de", "pt_BR").
LANGUAGE_TAG = re.compile(r"[a-z]{2,3}(_[A-Z]{2})?")
SLOVENE = "sl"

# The placeholders a text fills in (QString::arg and the program's own).
PLACEHOLDER = re.compile(r"%([1-9][0-9]?)")

# The escapes of a PO string, as gettext reads them; \ooo (octal) and \xhh
# (hexadecimal) give a byte.
ESCAPES = {"n": b"\n", "t": b"\t", "b": b"\b", "r": b"\r", "f": b"\f", "v": b"\v",
           "a": b"\a", "\\": b"\\", '"': b'"'}

SAVE_AS_UTF8 = ("save it as UTF-8 (in Poedit: Catalogue > Properties > Encoding: UTF-8;"
                " in an editor: Save As with the encoding UTF-8)")


def fail(where, what):
    raise SystemExit(f"{where}: {what}")


class Entry:
    def __init__(self):
        self.context = ""
        self.msgid = ""
        self.msgstr = ""
        self.fuzzy = False
        self.line = 0
        self.msgstr_line = 0


def decoded(path, data):
    """The text of a PO file's bytes: UTF-8, with or without a byte-order
    mark; anything else is refused with its place and what to do."""
    if data.startswith(b"\xef\xbb\xbf"):
        data = data[3:]
    elif data.startswith((b"\xff\xfe", b"\xfe\xff")) or b"\x00" in data[:4096]:
        fail(f"{path}:1", f"the file is in UTF-16, not UTF-8; {SAVE_AS_UTF8}")
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError as error:
        line = data[:error.start].count(b"\n") + 1
        fail(f"{path}:{line}", f"byte 0x{data[error.start]:02x} is not UTF-8 (a file in"
             f" CP1250 or Latin-2?); {SAVE_AS_UTF8}")
    return ""


def unquoted(text, where):
    """The strings of a line (a keyword's rest, or a line that continues
    one), each in double quotes, joined, their escapes read as gettext reads
    them."""
    out = bytearray()
    i = 0
    text = text.strip()
    if not text.startswith('"'):
        fail(where, "a string must stand in double quotes")
    unclosed = 'the string has no closing quote (a \\" inside it is a quote, not its end)'
    while i < len(text):
        if text[i] != '"':
            fail(where, "after a string's closing quote only another string may follow")
        i += 1
        while True:
            if i >= len(text):
                fail(where, unclosed)
            c = text[i]
            if c == '"':
                i += 1
                break
            if c != "\\":
                out += c.encode("utf-8")
                i += 1
                continue
            i += 1
            if i >= len(text):
                fail(where, unclosed)
            c = text[i]
            if c in ESCAPES:
                out += ESCAPES[c]
                i += 1
            elif c in "01234567":
                digits = re.match(r"[0-7]{1,3}", text[i:]).group(0)
                out.append(int(digits, 8) & 0xFF)
                i += len(digits)
            elif c == "x" and re.match(r"[0-9A-Fa-f]", text[i + 1:i + 2]):
                digits = re.match(r"[0-9A-Fa-f]+", text[i + 1:]).group(0)
                out.append(int(digits, 16) & 0xFF)
                i += 1 + len(digits)
            else:
                fail(where, f"unknown escape \\{c}")
        while i < len(text) and text[i] in " \t":
            i += 1
    try:
        return out.decode("utf-8")
    except UnicodeDecodeError:
        fail(where, "an escape gives bytes that are not UTF-8")
    return ""


def read_po(path):
    """The entries of a PO file, header left out. An entry starts at its
    msgctxt, or at its msgid when no msgctxt comes before it; a "fuzzy" flag
    in the comments before an entry marks it as not yet translated."""
    entries = []
    entry = None
    field = None
    fuzzy = False
    with open(path, "rb") as f:
        lines = decoded(path, f.read()).splitlines()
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
                fail(where, f"{keyword} without its msgid")
            field = keyword
            if keyword == "msgstr":
                entry.msgstr_line = number
            setattr(entry, {"msgctxt": "context"}.get(keyword, keyword), unquoted(rest, where))
        elif line.startswith('"'):
            if entry is None or field is None:
                fail(where, "a string continues nothing")
            name = {"msgctxt": "context"}.get(field, field)
            setattr(entry, name, getattr(entry, name) + unquoted(line, where))
        elif keyword.startswith("msgid_plural") or keyword.startswith("msgstr["):
            fail(where, "the program's texts have no plural forms: one msgid, one msgstr")
        else:
            fail(where, "cannot read this line")
    check_header(path, entries, lines)
    return [e for e in entries if e.msgid != ""]


def check_header(path, entries, lines):
    """A header that declares another encoding than the file's own, named
    at its line."""
    for e in entries:
        if e.msgid == "" and not e.context:
            found = re.search(r"charset=([^\s;\\]+)", e.msgstr)
            if found and found.group(1).upper() not in ("UTF-8", "UTF8", "CHARSET"):
                line = next((n for n in range(e.line, len(lines) + 1)
                             if "charset=" in lines[n - 1]), e.line)
                fail(f"{path}:{line}", f"the header declares charset={found.group(1)};"
                     f" {SAVE_AS_UTF8}, and declare charset=UTF-8")
            return


def check_length(path, line, text):
    size = len(text.encode("utf-8"))
    if size > MAX_ENTRY_BYTES:
        fail(f"{path}:{line}", f"the text is {size} bytes long, more than the"
             f" {MAX_ENTRY_BYTES} any text may be")


def placeholders(text):
    return sorted(set(PLACEHOLDER.findall(text)), key=int)


def language_code(path):
    """The code of a catalogue, its file's name, checked: a language tag,
    and not the program's own."""
    name = os.path.basename(path)
    code = os.path.splitext(name)[0]
    if not LANGUAGE_TAG.fullmatch(code):
        fail(path, f'"{code}" is not a language tag: name the file by its language,'
             ' in small letters, with a country in capitals if need be, such as de.po'
             ' or pt_BR.po')
    if code == SLOVENE:
        fail(path, "Slovene is the program's own language, in the template"
             " vodogled.pot: a catalogue is for another language")
    return code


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
        check_length(args.template, e.line, e.msgid)

    languages = []
    missing = 0
    codes = {}
    for path in sorted(args.catalogues):
        code = language_code(path)
        if code in codes:
            fail(path, f"a second catalogue of {code}, beside {codes[code]}")
        codes[code] = path
        found = {}
        lines = {}
        for e in read_po(path):
            key = (e.context, e.msgid)
            if key in lines:
                fail(f"{path}:{e.line}", f"{describe(e)} stands twice (first at line"
                     f" {lines[key]})")
            lines[key] = e.line
            if e.msgstr and not e.fuzzy:
                check_length(path, e.msgstr_line, e.msgstr)
                if key in seen and placeholders(e.msgstr) != placeholders(e.msgid):
                    wanted = ", ".join("%" + n for n in placeholders(e.msgid)) or "none"
                    given = ", ".join("%" + n for n in placeholders(e.msgstr)) or "none"
                    fail(f"{path}:{e.msgstr_line}", f"the translation of {describe(e)} fills"
                         f" in {given}, the Slovene {wanted}: each must stand in it once"
                         " or more, and no other")
                found[key] = e.msgstr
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

"""Writes the program's one web page: the page's template with its styles,
its script after the WebAssembly module (which holds the program itself),
the window's font cut down to the glyphs of code page 1250, and the icon,
all inlined, under a Content-Security-Policy that allows only those.

    make_page.py --core vodogled-core.js --page web/page --regular R.ttf
                 --bold B.ttf --icon icon.png --output vodogled.html

The page's script is the modules of web/page joined in the order of
MODULES into one function's body. The page measures its words as the
desktop does, by the desktop's advances and kernings in
web/page/desktop_measures.json (desktop_measures.py).
"""

import argparse
import base64
import gzip
import hashlib
import io
import json
import os
import sys

import logging

from fontTools import subset

# The whole page stays small enough for a mail attachment.
SIZE_LIMIT = 1 << 20

# The page's script, one concern a file, in the order they are joined: what
# a module runs as it is read may use only those before it.
MODULES = [
    "util.js",         # helpers every part uses
    "glyphs.js",       # the words' measures and coverage, as the desktop's
    "menu.js",         # the picture's menu
    "saved.js",        # save, copy and print of the picture
    "canvas.js",       # the picture's canvas and the program's mirror of it
    "controls.js",     # the controls' elements
    "hit_squares.js",  # where the hit areas go
    "hit_areas.js",    # the hit areas' elements
    "repeat.js",       # a held arrow's repeat
    "keys.js",         # the keyboard
    "touch.js",        # taps and long presses
    "spoken.js",       # what a screen reader is told beyond the controls
    "message.js",      # a message over the page
    "lesson_link.js",  # the link to a lesson, and its file
    "recording.js",    # a lesson recorded, and saved as a file
    "lesson.js",       # a lesson's strip
    "layout.js",       # the design fitted to the window
    "address.js",      # the language and choices the address starts with
    "outside_readers.js",  # the log and the benchmark's record, read from outside
    "ending.js",       # the page once the program has ended
    "page.js",         # the page's face over the program
    "main.js",         # the start
]
# Files of web/page that are no module of the script.
NOT_MODULES = {"browser_library.js"}
# Where make_page.py puts the font and its measures into main.js.
FONTS_PLACE = "/*@FONTS@*/ {}"


def code_page_1250():
    """Every character code page 1250 has, the Slovene letters among them."""
    characters = set()
    for byte in range(0x20, 0x100):
        character = bytes([byte]).decode("cp1250", errors="ignore")
        if character and character.isprintable():
            characters.add(ord(character))
    return characters


def font_subset(path, unicodes):
    """The font with the given characters alone, as WOFF2, and its metrics."""
    options = subset.Options()
    options.flavor = "woff2"
    options.name_IDs = [1, 2]
    options.notdef_outline = True
    options.hinting = False
    font = subset.load_font(path, options)
    metrics = {"ascent": font["hhea"].ascent, "descent": -font["hhea"].descent,
               "unitsPerEm": font["head"].unitsPerEm}
    # The advance of each character, in font units, by its code point.
    cmap = font.getBestCmap()
    widths = font["hmtx"].metrics
    advances = {code: widths[cmap[code]][0] for code in sorted(unicodes) if code in cmap}
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    out = io.BytesIO()
    subset.save_font(font, out, options)
    return out.getvalue(), metrics, advances


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def joined_script(folder):
    """The modules joined, in strict mode, in a function of their own."""
    found = {name for name in os.listdir(folder) if name.endswith(".js")} - NOT_MODULES
    if found != set(MODULES):
        sys.exit(f"make_page: the modules of {folder} are not MODULES: "
                 f"{sorted(found ^ set(MODULES))}")
    parts = [f"// {name}\n" + read(os.path.join(folder, name)) for name in MODULES]
    return "(function () {\n'use strict';\n\n" + "\n".join(parts) + "})();\n"


def main():
    parser = argparse.ArgumentParser()
    for name in ("core", "wasm", "page", "regular", "bold", "icon", "output"):
        parser.add_argument("--" + name, required=True)
    args = parser.parse_args()

    # fontTools names every table it drops; the page needs none of them.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    unicodes = code_page_1250()
    regular, metrics, advances = font_subset(args.regular, unicodes)
    bold, bold_metrics, bold_advances = font_subset(args.bold, unicodes)
    if bold_metrics != metrics:
        sys.exit("make_page: the two weights' metrics differ; the page assumes one ascent")
    with open(os.path.join(args.page, "desktop_measures.json"), encoding="utf-8") as f:
        desktop = json.load(f)
    fonts = dict(metrics, regular=base64.b64encode(regular).decode(),
                 bold=base64.b64encode(bold).decode(), advances=advances,
                 boldAdvances=bold_advances, desktop=desktop)

    page_script = joined_script(args.page)
    # The WebAssembly gzipped, which the page inflates with the browser's own
    # DecompressionStream: a page less than half the size is read and parsed
    # that much sooner, before the program can start. No time stamp in the
    # header, so that the same module gives the same page.
    with open(args.wasm, "rb") as f:
        wasm = base64.b64encode(gzip.compress(f.read(), 9, mtime=0)).decode()
    if page_script.count(FONTS_PLACE) != 1:
        sys.exit(f"make_page: the modules must name {FONTS_PLACE} once")
    page_script = page_script.replace(FONTS_PLACE, json.dumps(fonts))
    script = read(args.core) + "\n" + page_script
    style = read(os.path.join(args.page, "page.css"))
    if "</script" in script.lower() or "</style" in style.lower():
        sys.exit("make_page: the script or the styles would end their element early")
    with open(args.icon, "rb") as f:
        icon = base64.b64encode(f.read()).decode()

    # The inline script and styles by their hashes; WebAssembly compiled from
    # bytes that the page holds as data (a block the browser never runs); the
    # icon from its data address. The font is given to the page as bytes, not
    # loaded from an address, and nothing else is allowed. Where a form may
    # send its data and what a <base> may make relative addresses point at
    # are not fetches, so default-src does not cover them: injected markup
    # could otherwise post what a user types to another site or turn the
    # page's own links elsewhere. Framing stays allowed: a school's learning
    # platform shows pages in frames (and a policy in a <meta> could not
    # forbid it anyway).
    policy = "; ".join([
        "default-src 'none'",
        f"script-src {digest(script)} 'wasm-unsafe-eval'",
        f"style-src {digest(style)}",
        "img-src data:",
        "form-action 'none'",
        "base-uri 'none'",
    ])
    page = read(os.path.join(args.page, "vodogled.html"))
    for key, value in (("@POLICY@", policy), ("@ICON@", icon), ("@STYLE@", style),
                       ("@CORE@", wasm), ("@SCRIPT@", script)):
        if page.count(key) != 1:
            sys.exit(f"make_page: the template must name {key} once")
        page = page.replace(key, value, 1)
    data = page.encode()
    if len(data) > SIZE_LIMIT:
        sys.exit(f"make_page: the page is {len(data)} bytes, more than {SIZE_LIMIT}")
    with open(args.output, "wb") as f:
        f.write(data)
    print(f"make_page: {args.output}: {len(data)} bytes (the font {len(regular)} + {len(bold)}, "
          f"the script {len(script)})")


if __name__ == "__main__":
    main()

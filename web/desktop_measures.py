"""Writes, or checks, the desktop's measures of text that the page lays its
words out by (web/page/desktop_measures.json): the Qt tool
vodogled-measures run on every character of code page 1250, as the
window's font has them.

    desktop_measures.py TOOL FILE            writes FILE
    desktop_measures.py --check TOOL FILE    fails where FILE is not what TOOL gives
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_page import code_page_1250  # noqa: E402


def measures(tool):
    characters = "".join(chr(c) for c in sorted(code_page_1250()))
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    return subprocess.run([tool], input=characters.encode(), env=env, check=True,
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout


def main():
    args = sys.argv[1:]
    check = args[:1] == ["--check"]
    if check:
        args = args[1:]
    if len(args) != 2:
        sys.exit(__doc__)
    tool, path = args
    made = measures(tool)
    if check:
        with open(path, "rb") as f:
            if f.read() != made:
                sys.exit(f"{path} is not the desktop's measures: run web/desktop_measures.py "
                         f"{tool} {path}")
        return
    with open(path, "wb") as f:
        f.write(made)


if __name__ == "__main__":
    main()

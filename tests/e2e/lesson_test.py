"""A whole lesson in the real window, driven through the X server as a
person would use it, on a screen of the given size with a window manager.
The window fits the screen at FACTOR: at each stage its picture is
compared, pixel for pixel outside the child widgets, with the picture the
scripted runner draws for the same actions at FACTOR, and the button it
frames as focused with the runner's focus; after sketch 1 the window is
covered, minimised and resized, and must show the same picture again each
time.

    lesson_test.py PROGRAM RUNNER WIDTH HEIGHT FACTOR ARTEFACT_DIR [LANGUAGE]

With a LANGUAGE ("en") the window starts in it (--lang) and the runner
changes to it (lang) before the lesson.
"""

import fractions
import math
import subprocess
import sys

import xharness

# Each stage: a name and its actions, in the runner's words (xharness). The
# held key draws the same as the runner's 200 presses, more than the window
# can take in the time, since the pairs of the run have stopped leaving the
# water by then.
STAGES = [
    ("title", []),
    ("start", [("click", "Button12")]),
    # Start hid its own button, and the focus went to no other control: the
    # space only traces, over the opening picture.
    ("start-space", [("key", "space", 1)]),
    ("sketch1", [("click", "Button1"), ("key", "n", 97), ("hold", "n", 1.5, 200)]),
    # The value label trails the arrows by one click: "150", then "151".
    ("updown-first", [("up", "UpDown2")]),
    ("updown-second", [("up", "UpDown2")]),
    # An arrow held down repeats its click; the runner's count is found from
    # the picture.
    ("updown-held", [("hold-up", "UpDown1", 1.0)]),
    ("settings", [("up", "UpDown1"), ("up", "UpDown1"), ("click", "Button2"),
                  ("click", "Button6"), ("click", "Button7")]),
    # The start-angle button keeps the focus: a space traces a pair and then
    # clicks it.
    ("settings-space", [("key", "space", 1)]),
    ("sketch2", [("click", "Button4")]),
    ("explain-open", [("click", "Button10")]),
    ("explain-closed", [("click", "Button10")]),
    # Tab moves the focus from "Razlage" to "<", which a space then clicks.
    ("tab-space", [("tab", 1), ("key", "space", 1)]),
    ("view", [("click", "Button5")]),
    ("sketch3", [("click", "Button1"), ("key", "n", 60)]),
    ("sketch4", [("click", "Button4")]),
    # The panels on the right of the picture, where the 1024 layout puts them.
    ("explain-sketch4", [("click", "Button10")]),
]

# The heading panel of sketch 4, lime, in the 1024 layout: left 800, top 104,
# 169 × 89; the design's own layout has it at left 600.
HEADING_CENTRE = (800 + 169 // 2, 104 + 89 // 2)
LIME = (0, 255, 0)


def desktop_trials(server, program, check):
    """What a desktop does to a window; the picture must come back whole."""
    x, y, width, height = program.geometry()
    cover = subprocess.Popen(["xmessage", "-geometry", f"{width // 2}x{height // 2}+{x + 50}+{y + 60}",
                              "covering the window"], env=server.env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        xharness.wait_until(lambda: server.visible_window("--class", "Xmessage"),
                            "the covering window to be mapped")
    finally:
        cover.terminate()
        cover.wait()
    check("uncovered")

    server.run("xdotool", "windowminimize", "--sync", program.window, check=False)
    xharness.wait_until(lambda: "IsUnMapped" in server.run("xwininfo", "-id",
                                                           program.window).stdout,
                        "the window to be minimised")
    server.run("xdotool", "windowactivate", "--sync", program.window, check=False)
    check("restored")

    server.run("wmctrl", "-i", "-r", program.window, "-b", "remove,maximized_vert,maximized_horz")
    server.run("xdotool", "windowsize", "--sync", program.window, "500", "300", check=False)
    xharness.wait_until(lambda: program.geometry()[2] < width, "the window to be made smaller")
    server.run("wmctrl", "-i", "-r", program.window, "-b", "add,maximized_vert,maximized_horz")
    xharness.wait_until(lambda: program.geometry() == (x, y, width, height),
                        "the window to be maximised again")
    check("resized back")


def panel_trial(width, factor):
    """The heading panel of sketch 4 stands where the 1024 layout puts it,
    at the factor, with the picture centred."""
    f = fractions.Fraction(factor)

    def trial(server, program, check):
        _, _, cw, ch = program.geometry()
        ox, oy = xharness.picture_origin((cw, ch), factor, width)
        shot_width, _, pixels = program.picture()

        def at(x, y):
            x, y = ox + math.floor(x * f), oy + math.floor(y * f)
            return tuple(pixels[(y * shot_width + x) * 3:(y * shot_width + x) * 3 + 3])
        x, y = HEADING_CENTRE
        assert at(x, y) == LIME, f"the heading panel is not at x = 800: {at(x, y)}"
        assert at(x - 200, y) != LIME, "the heading panel reaches x = 600"
    return trial


def main(binary, runner, width, height, factor, artefacts, language=None):
    xharness.run_lesson(binary, runner, width, height, artefacts, STAGES,
                        trials={"sketch1": desktop_trials,
                                "explain-sketch4": panel_trial(width, factor)},
                        tools=("xmessage", "wmctrl"), factor=factor, language=language)


if __name__ == "__main__":
    xharness.run_test(main, sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]),
                      sys.argv[5], sys.argv[6], *sys.argv[7:8])

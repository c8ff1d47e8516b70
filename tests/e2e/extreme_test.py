"""The real window at the ends of every setting: pair angle 95°, P moved
1000 px to either side, P 400 px and 10 px from the surface, T on the surface
and 300 px from it, with rays and images that end thousands of pixels off the
picture. Each stage is compared pixel for pixel with the scripted runner, as
in the lesson test.

    extreme_test.py PROGRAM RUNNER WIDTH HEIGHT ARTEFACT_DIR
"""

import sys

import xharness

# Every value handler reads the position from before the click, so one click
# more than the distance to an end brings the value to that end.
STAGES = [
    ("title", []),
    ("start", [("click", "Button12")]),
    # Pair angle 95°, HorShift 1000, SurfaceToP 400.
    ("far-settings", [("click", "Button1"), ("up", "UpDown1", 95), ("up", "UpDown5", 7),
                      ("up", "UpDown4", 21)]),
    ("far-traced", [("key", "n", 120)]),
    ("far-sweep", [("click", "Button4")]),
    # T on the surface, HorShift −1000.
    ("surface-sweep", [("down", "UpDown3", 51), ("down", "UpDown5", 21), ("click", "Button4")]),
    # From the water: P 10 px above the surface, HorShift −100.
    ("shallow-settings", [("click", "Button5"), ("down", "UpDown4", 41), ("up", "UpDown5", 10),
                          ("click", "Button1")]),
    ("shallow-traced", [("key", "n", 120)]),
    ("ceiling-sweep", [("click", "Button4")]),
    # T 300 px below the surface.
    ("deep-sweep", [("up", "UpDown3", 301), ("click", "Button4")]),
]


if __name__ == "__main__":
    xharness.run_test(xharness.run_lesson, sys.argv[1], sys.argv[2], int(sys.argv[3]),
                      int(sys.argv[4]), sys.argv[5], STAGES)

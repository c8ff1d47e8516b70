"""A long run in the real window, as a classroom gives it: 10 000 key presses
and 1 000 clicks through the X server. The program's resident memory stays
flat once it has settled, and the window still answers at the end.

    endurance_test.py PROGRAM RUNNER
"""

import os
import sys
import tempfile
import time

import xharness

# Buttons and arrows of the working screen that never end the program; each
# up-down is clicked on the arrow named ("up" or "down").
CLICKS = [
    ("Button1",),  # Slika točke P
    ("Button2",),  # rays
    ("Button6",),  # angle step
    ("Button7",),  # start angle
    ("Button4",),  # sweep
    ("Button5",),  # view
    ("Button10",),  # Razlage
    ("Button11",),  # <
    ("UpDown1", "up"),
    ("UpDown1", "down"),
    ("UpDown2", "up"),
    ("UpDown4", "down"),
    ("UpDown5", "up"),
    ("UpDown5", "down"),
]

ROUNDS = 20
KEYS_PER_ROUND = 500
CLICKS_PER_ROUND = 50
# Where the memory has settled, and how far it may move from there.
SETTLED_AFTER = 3
ALLOWED_GROWTH_KIB = 6 * 1024


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS")


def click_points(controls):
    """The places of CLICKS on the working screen, from the design."""
    points = []
    for click in CLICKS:
        control = controls[click[0]]
        if len(click) == 1:
            points.append(xharness.centre(control))
        else:
            points.append(xharness.arrow(control, click[1] == "up"))
    return points


def main(binary, runner_binary):
    with tempfile.TemporaryDirectory() as work:
        runner = xharness.Runner(runner_binary, 1024, work)
        title_png, title = runner.picture("title")
        runner.add([("click", "Button12")])
        start_png, working = runner.picture("start")
        points = click_points(working)
        shot = os.path.join(work, "window.png")
        with xharness.XServer(1024, 768) as server:
            program = xharness.Program(server, binary)
            try:
                xharness.wait_for_picture(program, title_png, title, shot, "the title screen")
                program.click(*xharness.centre(title["Button12"]))
                xharness.wait_for_picture(program, start_png, working, shot,
                                          "the opening picture")
                samples = []
                click = 0
                for round_ in range(ROUNDS):
                    program.key("n", KEYS_PER_ROUND, delay_ms=2)
                    for _ in range(CLICKS_PER_ROUND):
                        program.click(*points[click % len(points)])
                        click += 1
                        # Paced as a quick hand clicks, apart from each other.
                        time.sleep(0.01)
                    program.wait_still(f"after round {round_}")
                    assert program.alive(), f"the program died in round {round_}"
                    samples.append(resident_kib(program.proc.pid))
                print("resident memory by round (KiB):", samples)
                settled = samples[SETTLED_AFTER - 1]
                worst = max(samples[SETTLED_AFTER:])
                assert worst - settled <= ALLOWED_GROWTH_KIB, \
                    f"resident memory grew from {settled} KiB to {worst} KiB"
                # Still answering: "Konec" ends it at once.
                start = time.time()
                program.click(*xharness.centre(working["Button3"]))
                status = program.wait_exit(timeout=20)
                assert status == 0, f"\"Konec\" left exit status {status}"
                print(f"ended {time.time() - start:.2f} s after \"Konec\"")
            finally:
                program.kill()


if __name__ == "__main__":
    xharness.run_test(main, sys.argv[1], sys.argv[2])

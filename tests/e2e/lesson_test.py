"""A whole lesson in the real window, driven through the X server as a
person would use it, on a screen of the given size with a window manager.
At each stage the window's picture is compared, pixel for pixel outside the
child widgets, with the picture the scripted runner draws for the same
actions.

    lesson_test.py PROGRAM RUNNER WIDTH HEIGHT ARTEFACT_DIR
"""

import os
import subprocess
import sys
import time

import xharness

# Each stage: a name and its actions, in the runner's words. ("hold", key,
# seconds, presses) holds a key down in the window; the runner replays it as
# that many presses, more than the window can take in the time, which draws
# the same since the pairs of the run have stopped leaving the water by then.
STAGES = [
    ("title", []),
    ("start", [("click", "Button12")]),
    ("sketch1", [("click", "Button1"), ("key", "n", 97), ("hold", "n", 1.5, 200)]),
    # The value label trails the arrows by one click: "150", then "151".
    ("updown-first", [("up", "UpDown2")]),
    ("updown-second", [("up", "UpDown2")]),
    # An arrow held down repeats its click; the runner's count is found from
    # the picture.
    ("updown-held", [("hold-up", "UpDown1", 1.0)]),
    ("settings", [("up", "UpDown1"), ("up", "UpDown1"), ("click", "Button2"),
                  ("click", "Button6"), ("click", "Button7")]),
    ("sketch2", [("click", "Button4")]),
    ("explain-open", [("click", "Button10")]),
    ("explain-closed", [("click", "Button10")]),
    ("view", [("click", "Button5")]),
    ("sketch3", [("click", "Button1"), ("key", "n", 60)]),
    ("sketch4", [("click", "Button4")]),
]

SKETCHES = {"sketch1", "sketch2", "sketch3", "sketch4"}


def arrow_clicks(action):
    """("up", NAME) is one click of the arrow; ("up", NAME, N) is N clicks."""
    return action[2] if len(action) > 2 else 1


def runner_line(action):
    kind = action[0]
    if kind == "click":
        return f"click {action[1]}"
    if kind == "key":
        return f"key {action[1]} {action[2]}"
    if kind == "hold":
        return f"key {action[1]} {action[3]}"
    if kind in ("up", "down"):
        return f"{kind} {action[1]} {arrow_clicks(action)}"
    if kind == "hold-up":
        return None  # its count is known only once the window has taken it
    raise ValueError(action)


class Runner:
    """The scripted runner replaying the lesson so far."""

    def __init__(self, binary, width, workdir):
        self.binary, self.width, self.workdir = binary, width, workdir
        self.lines = [f"screen {width}"]

    def add(self, actions):
        self.lines += [line for line in map(runner_line, actions) if line is not None]

    def picture(self, name):
        png = os.path.join(self.workdir, f"runner-{name}.png")
        script = "\n".join(self.lines + ["controls", f"png {png}"]) + "\n"
        result = subprocess.run([self.binary], input=script, capture_output=True, text=True,
                                timeout=120)
        if result.returncode != 0:
            raise AssertionError(f"runner failed at {name}: {result.stderr}")
        controls = {}
        tail = result.stdout.split("> controls\n", 1)[1]
        for line in tail.splitlines():
            if line.startswith("> "):
                break
            name_, visible, left, top, width, height = line.split(" ")[:6]
            controls[name_] = (visible == "1", int(left), int(top), int(width), int(height))
        return png, controls


def widget_boxes(controls):
    """The child widgets shown: their look belongs to the style, not to us."""
    return [box[1:] for name, box in controls.items()
            if box[0] and not name.startswith("Label")]


def compare(stage, window_png, runner_png, boxes, client):
    ww, wh, wpix = xharness.read_ppm(window_png)
    rw, rh, rpix = xharness.read_ppm(runner_png)
    width, height = min(ww, rw, client[0]), min(wh, rh, client[1])
    # Widgets are given a pixel of slack for their focus frames and shadows.
    masked = [(l - 1, t - 1, l + w + 1, t + h + 1) for l, t, w, h in boxes]
    for y in range(height):
        wrow = wpix[y * ww * 3:(y * ww + width) * 3]
        rrow = rpix[y * rw * 3:(y * rw + width) * 3]
        if wrow == rrow:
            continue
        for x in range(width):
            if wrow[x * 3:x * 3 + 3] == rrow[x * 3:x * 3 + 3]:
                continue
            if any(l <= x < r and t <= y < b for l, t, r, b in masked):
                continue
            raise AssertionError(
                f"stage {stage}: the window and the runner differ first at ({x}, {y}): "
                f"window {tuple(wrow[x * 3:x * 3 + 3])}, runner {tuple(rrow[x * 3:x * 3 + 3])}")


def perform(program, action, controls):
    kind = action[0]
    if kind == "click":
        _, left, top, width, height = controls[action[1]]
        program.click(left + width // 2, top + height // 2)
    elif kind == "key":
        program.key(action[1], action[2])
    elif kind == "hold":
        program.hold_key(action[1], action[2])
    elif kind in ("up", "down", "hold-up"):
        _, left, top, width, height = controls[action[1]]
        up = kind != "down"
        if width > height:  # the horizontal up-down: up is the right arrow
            x = left + (3 * width) // 4 if up else left + width // 4
            y = top + height // 2
        else:
            x = left + width // 2
            y = top + height // 4 if up else top + (3 * height) // 4
        if kind == "hold-up":
            program.hold_mouse(x, y, action[2])
        else:
            program.click(x, y, arrow_clicks(action))
    program.wait_settled(0.25)


def held_clicks(program, runner, stage, action, artefacts, controls):
    """How many clicks a held arrow gave: the count whose runner picture
    matches the window's. The design repeats after 400 ms every 60 ms."""
    shot = os.path.join(artefacts, f"window-{stage}.png")
    program.screenshot(shot)
    _, _, cw, ch = program.geometry()
    estimate = 1 + int((action[2] - 0.4) / 0.06)
    base = list(runner.lines)
    # Clicks past the end of the range all draw what the end draws, so the
    # search must reach beyond the range itself.
    for count in sorted(range(1, 2 * estimate + 20), key=lambda n: abs(n - estimate)):
        runner.lines = base + [f"up {action[1]} {count}"]
        png, _ = runner.picture(stage)
        try:
            compare(stage, shot, png, widget_boxes(controls), (cw, ch))
        except AssertionError:
            continue
        assert count >= 3, f"stage {stage}: a held arrow gave only {count} clicks"
        return
    runner.lines = base
    raise AssertionError(f"stage {stage}: no count of clicks draws what the held arrow drew")


def desktop_trials(server, program, check):
    """What a desktop does to a window; the picture must come back whole."""
    x, y, width, height = program.geometry()
    cover = subprocess.Popen(["xmessage", "-geometry", f"{width // 2}x{height // 2}+{x + 50}+{y + 60}",
                              "covering the window"], env=server.env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    cover.terminate()
    cover.wait()
    program.wait_settled(0.8)
    check("uncovered")

    server.run("xdotool", "windowminimize", "--sync", program.window, check=False)
    time.sleep(0.5)
    server.run("xdotool", "windowactivate", "--sync", program.window, check=False)
    program.wait_settled(0.8)
    check("restored")

    server.run("wmctrl", "-i", "-r", program.window, "-b", "remove,maximized_vert,maximized_horz")
    time.sleep(0.4)
    server.run("xdotool", "windowsize", "--sync", program.window, "500", "300", check=False)
    time.sleep(0.5)
    server.run("wmctrl", "-i", "-r", program.window, "-b", "add,maximized_vert,maximized_horz")
    program.wait_settled(1.0)
    check("resized back")


def main(binary, runner_binary, width, height, artefacts, stages=STAGES):
    os.makedirs(artefacts, exist_ok=True)
    xharness.need("xmessage", "wmctrl")
    with xharness.XServer(width, height, window_manager=True) as server:
        program = xharness.Program(server, binary)
        runner = Runner(runner_binary, width, artefacts)
        try:
            program.wait_settled(1.5)
            controls = None
            for stage, actions in stages:
                for action in actions:
                    perform(program, action, controls)
                    if action[0] == "hold-up":
                        program.wait_settled(0.3)
                        held_clicks(program, runner, stage, action, artefacts, controls)
                runner.add(actions)
                runner_png, controls = runner.picture(stage)
                program.wait_settled(0.3)

                def check(when, stage=stage, runner_png=runner_png, controls=controls):
                    shot = os.path.join(artefacts, f"window-{stage}.png")
                    program.screenshot(shot)
                    _, _, cw, ch = program.geometry()
                    compare(f"{stage} ({when})", shot, runner_png, widget_boxes(controls),
                            (cw, ch))

                check("after its actions")
                if stage == "sketch1":
                    desktop_trials(server, program, check)
                assert program.alive(), f"the program died at stage {stage}"

            _, left, top, w, h = controls["Button3"]
            program.click(left + w // 2, top + h // 2)
            status = program.wait_exit()
            assert status == 0, f"\"Konec\" left exit status {status}"
        finally:
            program.kill()


if __name__ == "__main__":
    xharness.run_test(main, sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]),
                      sys.argv[5])

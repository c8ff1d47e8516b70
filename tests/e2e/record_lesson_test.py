"""A lesson recorded in the real window as a teacher records one, through
the X server under a window manager: "Zapiši lekcijo …" in the picture's
menu, then clicks, keys and arrows, then "Shrani lekcijo …" (in the same
place of the menu) and a name typed into Qt's file dialog. While it
records, the window's picture is the runner's for those actions, pixel for
pixel outside the child widgets and the strip; the file written is byte
for byte the lesson the runner records of the same lines (`record` …
`record end`), and the runner plays it (--lesson).

    record_lesson_test.py PROGRAM RUNNER ARTEFACT_DIR
"""

import os
import shutil
import subprocess
import sys

import xharness

WIDTH, HEIGHT = 1024, 768
# The strip's place on the design's own screen (src/res/lesson_strip_design.h).
STRIP = xharness.Control(True, 792, 2, 228, 91, "")
# Below "Shrani sliko …", on which the keyboard opens the menu: the items
# before "Zapiši lekcijo …", the separators not counted; while a lesson
# records, "Shrani lekcijo …" is in its place ("Poskusi" and "Odpri
# lekcijo …" stay offered: the window asks before the recording is dropped).
ITEMS_BEFORE_RECORD = 9
ITEMS_BEFORE_SAVE = 9
ACTIONS = [("click", "Button12"), ("click", "Button1"), ("key", "n", 3), ("up", "UpDown2", 2),
           ("click", "Button2"), ("key", "n", 2), ("click", "Button6"), ("key", "n", 1)]


def choose_item(server, program, items_before):
    """The picture's menu by its key, then the item below so many."""
    before = program.picture()
    program.key("shift+F10")
    xharness.wait_until(lambda: program.picture() != before, "the menu to open")
    for _ in range(items_before):
        server.run("xdotool", "key", "Down")
    server.run("xdotool", "key", "Return")


def runner_lesson(runner_binary, lines):
    """The lesson the runner records of the lines."""
    script = "\n".join(["record"] + lines + ["record end"]) + "\n"
    result = subprocess.run([runner_binary], input=script, capture_output=True, text=True,
                            timeout=120, check=True)
    return "".join(line[len("lesson "):] + "\n" for line in result.stdout.splitlines()
                   if line.startswith("lesson "))


def main(binary, runner_binary, artefacts):
    os.makedirs(artefacts, exist_ok=True)
    home = os.path.join(artefacts, "home")
    shutil.rmtree(home, ignore_errors=True)
    os.makedirs(home)
    saved = os.path.join(home, "poskus.vodogled")
    runner = xharness.Runner(runner_binary, WIDTH, artefacts)
    controls = runner.controls()
    shot = os.path.join(artefacts, "window.png")
    with xharness.XServer(WIDTH, HEIGHT, window_manager=True) as server:
        server.env["HOME"] = home
        server.env["XDG_CONFIG_HOME"] = os.path.join(home, "config")
        program = xharness.Program(server, binary)
        try:
            choose_item(server, program, ITEMS_BEFORE_RECORD)
            for action in ACTIONS:
                xharness.perform(program, action, controls)
                runner.add([action])
                png, controls = runner.picture("recording")
                controls["LessonStrip"] = STRIP
                xharness.wait_for_picture(program, png, controls, shot, f"after {action}")

            choose_item(server, program, ITEMS_BEFORE_SAVE)
            dialog = xharness.wait_until(lambda: server.visible_window("--name",
                                                                       "^Shrani lekcijo$"),
                                         "the lesson's file dialog to open")
            server.run("xdotool", "windowfocus", "--sync", dialog, check=False)
            server.run("xdotool", "key", "ctrl+a")
            server.run("xdotool", "type", "--delay", "10", saved)
            server.run("xdotool", "key", "Return")
            xharness.wait_until(lambda: os.path.exists(saved), f"{saved} to be written")
            program.close()
            status = program.wait_exit()
            assert status == 0, f"exit status {status}"
        finally:
            program.kill()

    with open(saved, encoding="utf-8") as lesson:
        written = lesson.read()
    expected = runner_lesson(runner_binary, runner.lines[1:])
    assert written == expected, f"the window wrote\n{written}\nthe runner records\n{expected}"
    played = subprocess.run([runner_binary, "--lesson", saved], capture_output=True, text=True,
                            timeout=120, check=False)
    assert played.returncode == 0, played.stderr
    assert played.stdout.count("\n> click ") == 4, played.stdout[-2000:]


if __name__ == "__main__":
    xharness.run_test(main, *sys.argv[1:4])

"""Every shipped lesson in the real window, opened as `vodogled LESSON`
on a screen of the design's size with a window manager, and played by its
own key (Ctrl+Page Down) to its last step: at each step the window's
picture is the runner's for the lesson's actions so far, pixel for pixel
outside the child widgets and the lesson's strip. Then Ctrl+Page Up goes
back a step, to the runner's picture of the step before.

    shipped_lessons_test.py PROGRAM RUNNER LESSONS_DIR ARTEFACT_DIR
"""

import os
import sys

import xharness

WIDTH, HEIGHT = 1024, 768
# The strip's place on the design's own screen (src/res/lesson_strip_design.h).
STRIP = xharness.Control(True, 792, 2, 228, 91, "")


def steps_of(path):
    """Each step's action lines, as the lesson reader splits them."""
    steps, actions, open_step = [], [], False
    with open(path, encoding="utf-8") as lesson:
        for raw in lesson:
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            if line == "step":
                steps.append(actions)
                actions, open_step = [], False
                continue
            open_step = True
            if not line.split()[0].split(".")[0] in ("note", "expect", "title"):
                actions.append(line)
    if open_step:
        steps.append(actions)
    return steps


def check_step(program, runner, shot, what):
    png, controls = runner.picture(what)
    controls["LessonStrip"] = STRIP
    xharness.wait_for_picture(program, png, controls, shot, what)


def play(program_binary, runner_binary, path, artefacts):
    name = os.path.basename(path)[:-len(".vodogled")]
    steps = steps_of(path)
    shot = os.path.join(artefacts, f"{name}.png")
    with xharness.XServer(WIDTH, HEIGHT, window_manager=True) as server:
        program = xharness.Program(server, program_binary, [path])
        try:
            runner = xharness.Runner(runner_binary, WIDTH, artefacts)
            for k, actions in enumerate(steps, 1):
                runner.lines += actions
                check_step(program, runner, shot, f"{name}-{k}")
                if k < len(steps):
                    program.key("ctrl+Next")
            if len(steps) > 1:
                program.key("ctrl+Prior")
                before = xharness.Runner(runner_binary, WIDTH, artefacts)
                for actions in steps[:-1]:
                    before.lines += actions
                check_step(program, before, shot, f"{name}-back")
            program.close()
            status = program.wait_exit()
            assert status == 0, f"{name}: exit status {status}"
        finally:
            program.kill()


def main(program_binary, runner_binary, folder, artefacts):
    os.makedirs(artefacts, exist_ok=True)
    lessons = sorted(f for f in os.listdir(folder) if f.endswith(".vodogled"))
    assert lessons, f"no lessons in {folder}"
    for lesson in lessons:
        play(program_binary, runner_binary, os.path.join(folder, lesson), artefacts)


if __name__ == "__main__":
    xharness.run_test(main, *sys.argv[1:5])

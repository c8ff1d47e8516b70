"""The real program in a bare X server: its window covers the screen, shows
the title screen, takes a key, and ends with status 0 when closed or when
"Konec" is clicked. A language it does not have stops it with status 2.

    smoke_test.py PROGRAM RUNNER ARTEFACT_DIR
"""

import os
import subprocess
import sys

import xharness


def main(binary, runner_binary, artefacts):
    os.makedirs(artefacts, exist_ok=True)
    runner = xharness.Runner(runner_binary, 1024, artefacts)
    title_png, controls = runner.picture("title")
    runner.add([("key", "n", 1)])
    key_png, _ = runner.picture("key")
    shot = os.path.join(artefacts, "window.png")
    with xharness.XServer(1024, 768) as server:
        program = xharness.Program(server, binary)
        try:
            # With no window manager the program maximises itself.
            xharness.wait_until(lambda: program.geometry() == (0, 0, 1024, 768),
                                "the window to cover the screen")
            xharness.wait_for_picture(program, title_png, controls, shot, "the title screen")
            program.key("n")
            xharness.wait_for_picture(program, key_png, controls, shot, "the first pair")
            assert program.alive(), "the program died after a key press"
            program.close()
            status = program.wait_exit()
            assert status == 0, f"exit status {status}"
        finally:
            program.kill()

        # "Konec" on the title screen, clicked where it lies, ends the program
        # at once.
        program = xharness.Program(server, binary)
        try:
            xharness.wait_for_picture(program, title_png, controls, shot, "the title screen")
            program.click(*xharness.centre(controls["Button3"]))
            status = program.wait_exit()
            assert status == 0, f"\"Konec\" left exit status {status}"
        finally:
            program.kill()

        for args in (["--lang", "xx"], ["--lang"], ["--lang=de"]):
            result = subprocess.run([binary, *args], env=server.env, capture_output=True,
                                    text=True, timeout=30)
            assert result.returncode == 2, f"{args}: exit status {result.returncode}"
            assert "--lang takes one of sl, en" in result.stderr, f"{args}: {result.stderr}"


if __name__ == "__main__":
    xharness.run_test(main, sys.argv[1], sys.argv[2], sys.argv[3])

"""The real program in a bare X server: its window covers the screen, takes a
key, and ends with status 0 when closed or when "Konec" is clicked."""

import sys

import xharness


def main(binary):
    with xharness.XServer(1024, 768) as server:
        program = xharness.Program(server, binary)
        try:
            program.wait_settled(1.0)
            x, y, width, height = program.geometry()
            assert (x, y) == (0, 0) and (width, height) == (1024, 768), \
                f"the window does not cover the screen: {x},{y} {width}x{height}"
            program.key("n")
            program.wait_settled()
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
            program.wait_settled(1.0)
            program.click(24 + 75 // 2, 8 + 25 // 2)
            status = program.wait_exit()
            assert status == 0, f"\"Konec\" left exit status {status}"
        finally:
            program.kill()


if __name__ == "__main__":
    xharness.run_test(main, sys.argv[1])

"""The real window on a screen of device pixel ratio 2: the layout keeps its
logical pixels and the picture is drawn at the screen's resolution, so a
one-pixel line covers exactly two device rows, not a smeared three.

    hidpi_test.py PROGRAM RUNNER
"""

import sys

import xharness

RATIO = 2
# The air band's top edge, a one-pixel line at logical y = 112, seen at
# logical x = 600: the window colour above it, white below.
EDGE_X, EDGE_Y = 600, 112
WINDOW_COLOUR = (212, 208, 200)


def main(binary, runner_binary):
    # The program lays itself out on the logical screen, 1024 wide.
    controls = xharness.runner_controls(runner_binary, 1024)
    with xharness.XServer(1024 * RATIO, 768 * RATIO) as server:
        server.env["QT_SCALE_FACTOR"] = str(RATIO)
        program = xharness.Program(server, binary)
        try:
            xharness.wait_until(lambda: program.geometry()[2:] == (1024 * RATIO, 768 * RATIO),
                                "the window to cover the screen")
            x, y = xharness.centre(controls["Button12"])
            program.wait_still("on the title screen")
            program.click(RATIO * x, RATIO * y)

            x = RATIO * EDGE_X
            rows = range(RATIO * EDGE_Y - 6, RATIO * EDGE_Y + 8)

            def column():
                width, height, pixels = program.picture()
                assert (width, height) == (1024 * RATIO, 768 * RATIO), f"window {width}x{height}"
                return [tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]) for y in rows]
            def opening():
                # Drawn once the air band is there.
                pixels = column()
                return pixels if pixels[-1] == (255, 255, 255) else None
            pixels = xharness.wait_until(opening, "the opening picture")
            black = [y for y, p in zip(rows, pixels) if p == (0, 0, 0)]
            assert black == [224, 225], f"the line covers device rows {black}"
            assert pixels[rows.index(223)] == WINDOW_COLOUR, "the window colour above the line"
            assert pixels[rows.index(226)] == (255, 255, 255), "the air below the line"
            program.close()
            assert program.wait_exit() == 0
        finally:
            program.kill()


if __name__ == "__main__":
    xharness.run_test(main, sys.argv[1], sys.argv[2])

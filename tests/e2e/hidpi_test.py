"""The real window on a screen of device pixel ratio 2: the layout keeps its
logical pixels and the picture is drawn at the screen's resolution, so a
one-pixel line covers exactly two device rows, not a smeared three."""

import os
import subprocess
import sys

import xharness


def main(binary):
    with xharness.XServer(2048, 1536) as server:
        server.env["QT_SCALE_FACTOR"] = "2"
        program = xharness.Program(server, binary)
        try:
            program.wait_settled(1.0)
            # "Začetek" at its logical place (616, 480, 75 × 25), in device pixels.
            program.click(2 * (616 + 37), 2 * (480 + 12))
            program.wait_settled(0.5)
            shot = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"vodogled-hidpi-{os.getpid()}.png")
            program.screenshot(shot)
            width, height, pixels = xharness.read_ppm(shot)
            os.unlink(shot)
            assert (width, height) == (2048, 1536), f"window {width}x{height}"

            def at(x, y):
                i = (y * width + x) * 3
                return tuple(pixels[i:i + 3])

            # The air band's top edge, a one-pixel line at logical y = 112, seen
            # at logical x = 600: the window colour above it, white below.
            column = [at(1200, y) for y in range(218, 232)]
            black = [218 + i for i, p in enumerate(column) if p == (0, 0, 0)]
            assert black == [224, 225], f"the line covers device rows {black}"
            assert at(1200, 223) == (212, 208, 200), "the window colour above the line"
            assert at(1200, 226) == (255, 255, 255), "the air below the line"
            program.close()
            assert program.wait_exit() == 0
        finally:
            program.kill()


if __name__ == "__main__":
    xharness.run_test(main, sys.argv[1])

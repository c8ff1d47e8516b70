"""The window's repaint tests of tests/qt run again on the xcb platform, in an
X server of their own with a window manager, at device pixel ratios 1, 1.5
and 2: a key press repaints and copies only its damage there too, and the
screen shows the whole picture, with no device pixel left behind where a
fractional ratio rounds the edges of the repainted rectangles."""

import subprocess
import sys

import xharness


def main(binary):
    with xharness.XServer(2304, 1728, window_manager=True) as server:
        for factor in ("1", "1.5", "2"):
            env = dict(server.env, VODOGLED_TEST_PLATFORM="xcb", QT_SCALE_FACTOR=factor)
            result = subprocess.run([binary, "--gtest_filter=WindowPaint.*"], env=env,
                                    capture_output=True, text=True, timeout=120)
            sys.stdout.write(result.stdout)
            sys.stderr.write(result.stderr)
            assert result.returncode == 0, f"the window test failed at ratio {factor}"
            assert "[  PASSED  ] 1 test" in result.stdout, f"no window test ran at {factor}"


if __name__ == "__main__":
    xharness.run_test(main, sys.argv[1])

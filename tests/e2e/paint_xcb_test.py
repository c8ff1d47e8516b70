"""The window's repaint tests of tests/qt run again on the xcb platform, in an
X server of their own with a window manager: a key press repaints and copies
only its damage there too, and the screen shows the whole picture."""

import sys

import xharness


def main(binary):
    with xharness.XServer(1280, 1024, window_manager=True) as server:
        env = dict(server.env, VODOGLED_TEST_PLATFORM="xcb")
        result = xharness.subprocess.run([binary, "--gtest_filter=WindowPaint.*"], env=env,
                                         capture_output=True, text=True, timeout=120)
        sys.stdout.write(result.stdout)
        sys.stderr.write(result.stderr)
        assert result.returncode == 0, f"the window tests failed on xcb ({result.returncode})"
        assert "[  PASSED  ] 1 test" in result.stdout, "the window test did not run"


if __name__ == "__main__":
    xharness.run_test(main, sys.argv[1])

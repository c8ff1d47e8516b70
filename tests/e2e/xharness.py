"""Runs the real program in an X server of its own and drives it as a person
would: through the X server only (XTEST key presses and mouse clicks), never
by synthetic events sent to the window."""

import ctypes
import ctypes.util
import os
import shutil
import signal
import subprocess
import tempfile
import time

SKIP = 77


class Skip(Exception):
    pass


def need(*tools):
    for tool in tools:
        if shutil.which(tool) is None:
            raise Skip(f"{tool} is not installed")


class XServer:
    """An Xvfb screen, optionally with a window manager."""

    def __init__(self, width, height, window_manager=False):
        need("Xvfb", "xdotool", "import", "convert")
        self.width, self.height = width, height
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
             f"{width}x{height}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=f":{number}", QT_QPA_PLATFORM="xcb")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.runtime = tempfile.mkdtemp(prefix="vodogled-xdg-")
        os.chmod(self.runtime, 0o700)
        self.env["XDG_RUNTIME_DIR"] = self.runtime
        self.wm = None
        if window_manager:
            need("openbox")
            self.wm = subprocess.Popen(["openbox"], env=self.env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(0.5)

    def run(self, *args, check=True):
        return subprocess.run(args, env=self.env, check=check, capture_output=True,
                              text=True, timeout=60)

    def close(self):
        for proc in (self.wm, self.xvfb):
            if proc is not None and proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    proc.kill()
        shutil.rmtree(self.runtime, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Program:
    """The real program, started in the given X server."""

    def __init__(self, server, binary):
        self.server = server
        self.proc = subprocess.Popen([binary], env=server.env,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.window = self._find_window()

    def _find_window(self, timeout=20.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.proc.poll() is not None:
                raise RuntimeError(f"the program exited with {self.proc.returncode}: "
                                   f"{self.proc.stderr.read()}")
            result = self.server.run("xdotool", "search", "--onlyvisible", "--name",
                                     "^VODOGLED$", check=False)
            ids = result.stdout.split()
            if ids:
                return ids[0]
            time.sleep(0.2)
        raise RuntimeError("no window named VODOGLED appeared")

    def geometry(self):
        """The client area: x, y, width, height on the screen."""
        out = self.server.run("xwininfo", "-id", self.window).stdout
        values = {}
        for line in out.splitlines():
            if ":" in line:
                key, value = line.split(":", 1)
                values[key.strip()] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def wait_settled(self, seconds=0.4):
        time.sleep(seconds)

    def key(self, name, count=1, delay_ms=12):
        self.server.run("xdotool", "windowfocus", "--sync", self.window, check=False)
        args = ["xdotool", "key", "--delay", str(delay_ms)] + [name] * count
        self.server.run(*args)

    def hold_key(self, name, seconds):
        self.server.run("xdotool", "windowfocus", "--sync", self.window, check=False)
        self.server.run("xdotool", "keydown", name)
        time.sleep(seconds)
        self.server.run("xdotool", "keyup", name)

    def click(self, x, y, count=1, delay_ms=40):
        """count mouse clicks at (x, y) of the client area, delay_ms apart:
        short enough that a long run takes little time, each press far
        shorter than an arrow's auto-repeat delay."""
        wx, wy, _, _ = self.geometry()
        self.server.run("xdotool", "mousemove", "--sync", str(wx + x), str(wy + y))
        self.server.run("xdotool", "click", "--repeat", str(count), "--delay", str(delay_ms),
                        "1")

    def hold_mouse(self, x, y, seconds):
        """The left button held down at (x, y) of the client area."""
        wx, wy, _, _ = self.geometry()
        self.server.run("xdotool", "mousemove", "--sync", str(wx + x), str(wy + y))
        self.server.run("xdotool", "mousedown", "1")
        time.sleep(seconds)
        self.server.run("xdotool", "mouseup", "1")

    def screenshot(self, path):
        self.server.run("import", "-window", self.window, path)

    def close(self):
        close_window(self.server.env["DISPLAY"], self.window)

    def alive(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout=15.0):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.proc.send_signal(signal.SIGKILL)
            self.proc.wait()
            return None

    def kill(self):
        if self.alive():
            self.proc.kill()
            self.proc.wait()


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def close_window(display, window):
    """Asks the window to close, as a window manager's close button does
    (WM_DELETE_WINDOW), rather than destroying it under the program."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Event)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay(display.encode())
    if not dpy:
        raise RuntimeError(f"cannot open display {display}")
    try:
        event = _Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = int(window)
        event.xclient.message_type = x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        event.xclient.data[1] = 0  # CurrentTime
        x11.XSendEvent(dpy, int(window), 0, 0, ctypes.byref(event))
        x11.XFlush(dpy)
    finally:
        x11.XCloseDisplay(dpy)


def read_ppm(path):
    """Width, height and the RGB bytes of an image, through ImageMagick."""
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                          capture_output=True, timeout=60).stdout
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos:pos + width * height * 3]


def run_test(main, *args):
    """Runs a test's main; a missing tool skips the test rather than failing it."""
    try:
        main(*args)
    except Skip as skip:
        print(f"skipped: {skip}")
        raise SystemExit(SKIP)

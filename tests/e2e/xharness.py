"""Runs the real program in an X server of its own and drives it as a person
would: through the X server only (XTEST key presses and mouse clicks), never
by synthetic events sent to the window.

The scripted runner is the reference: it gives the places of the controls
(its `controls` action) and the picture that the window must show after the
same actions. Waits are on conditions (a window mapped, a picture drawn),
each with a limit, never on a fixed time where a condition can be seen."""

import collections
import ctypes
import ctypes.util
import fractions
import math
import os
import shutil
import signal
import subprocess
import tempfile
import time

SKIP = 77

# How long a condition may take to come true before the test fails: far more
# than any step takes, for a loaded CI machine and the sanitizer build.
WAIT_LIMIT = 30.0
POLL_INTERVAL = 0.05

# What every X server of the tests needs; a window manager needs openbox too.
SERVER_TOOLS = ("Xvfb", "xdotool", "xwininfo", "xprop", "import", "convert")


class Skip(Exception):
    pass


def need(*tools):
    for tool in tools:
        if shutil.which(tool) is None:
            raise Skip(f"{tool} is not installed")


def stop(proc):
    """Ends a process the test started, if it runs: asked to terminate, and
    killed where it has not ended within ten seconds; reaped either way."""
    if proc is None or proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def wait_until(condition, what, timeout=WAIT_LIMIT):
    """Polls condition until it gives a true value, which it returns."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"waited {timeout:.0f} s for {what}")
        time.sleep(POLL_INTERVAL)


class XServer:
    """An Xvfb screen, optionally with a window manager. Every tool that the
    test names is checked before the server starts, and a server that fails
    to come up whole is stopped, so that a skip or a failure leaves nothing
    running."""

    def __init__(self, width, height, window_manager=False, tools=()):
        need(*SERVER_TOOLS, *(("openbox",) if window_manager else ()), *tools)
        self.width, self.height = width, height
        self.xvfb = self.wm = self.runtime = None
        try:
            self._start(window_manager)
        except BaseException:
            self.close()
            raise

    def _start(self, window_manager):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
             f"{self.width}x{self.height}x24", "-nolisten", "tcp", "-noreset"],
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
        if window_manager:
            self.wm = subprocess.Popen(["openbox"], env=self.env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # A window manager announces itself on the root window.
            wait_until(lambda: "window id" in self.run(
                "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False).stdout,
                "the window manager")

    def run(self, *args, check=True):
        return subprocess.run(args, env=self.env, check=check, capture_output=True,
                              text=True, timeout=60)

    def visible_window(self, *search):
        """The first mapped window that xdotool search finds, or None."""
        result = self.run("xdotool", "search", "--onlyvisible", *search, check=False)
        ids = result.stdout.split()
        return ids[0] if ids else None

    def close(self):
        for proc in (self.wm, self.xvfb):
            stop(proc)
        if self.runtime is not None:
            shutil.rmtree(self.runtime, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Program:
    """The real program, started in the given X server."""

    def __init__(self, server, binary, args=()):
        self.server = server
        self.proc = subprocess.Popen([binary, *args], env=server.env,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.window = self._find_window()
        # The window opens maximised, as wide as the screen once the window
        # manager (or, with none, Qt itself) has placed it; clicks and
        # pictures wait for that.
        wait_until(lambda: self.geometry()[2] == server.width, "the window to be maximised")

    def _find_window(self):
        def mapped():
            if self.proc.poll() is not None:
                raise RuntimeError(f"the program exited with {self.proc.returncode}: "
                                   f"{self.proc.stderr.read()}")
            return self.server.visible_window("--name", "^VODOGLED$")
        return wait_until(mapped, "a window named VODOGLED to be mapped")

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

    def key(self, name, count=1, delay_ms=12):
        self.server.run("xdotool", "windowfocus", "--sync", self.window, check=False)
        args = ["xdotool", "key", "--delay", str(delay_ms)] + [name] * count
        self.server.run(*args)

    def hold_key(self, name, seconds):
        self.server.run("xdotool", "windowfocus", "--sync", self.window, check=False)
        self.server.run("xdotool", "keydown", name)
        time.sleep(seconds)
        self.server.run("xdotool", "keyup", name)

    def click(self, x, y, count=1, delay_ms=40, button=1):
        """count mouse clicks at (x, y) of the client area, delay_ms apart:
        short enough that a long run takes little time, each press far
        shorter than an arrow's auto-repeat delay. Button 3 is the right
        one."""
        self.pointer_to(x, y)
        self.server.run("xdotool", "click", "--repeat", str(count), "--delay", str(delay_ms),
                        str(button))

    def pointer_to(self, x, y):
        """The pointer at (x, y) of the client area. A move to where the
        pointer already is moves nothing, and xdotool's --sync would wait 15
        seconds for it."""
        wx, wy, _, _ = self.geometry()
        target = (wx + x, wy + y)
        location = self.server.run("xdotool", "getmouselocation", "--shell").stdout
        fields = dict(line.split("=", 1) for line in location.split())
        if (int(fields["X"]), int(fields["Y"])) != target:
            self.server.run("xdotool", "mousemove", "--sync", *map(str, target))

    def hold_mouse(self, x, y, seconds):
        """The left button held down at (x, y) of the client area."""
        self.pointer_to(x, y)
        self.server.run("xdotool", "mousedown", "1")
        time.sleep(seconds)
        self.server.run("xdotool", "mouseup", "1")

    def screenshot(self, path):
        self.server.run("import", "-window", self.window, path)

    def picture(self):
        """The window's pixels now: width, height and RGB bytes."""
        with tempfile.TemporaryDirectory() as work:
            shot = os.path.join(work, "window.png")
            self.screenshot(shot)
            return read_ppm(shot)

    def wait_still(self, what):
        """Waits until two pictures in a row are the same: whatever the window
        was given has been drawn."""
        last = [None]

        def still():
            now = self.picture()
            same = now == last[0]
            last[0] = now
            return same
        wait_until(still, f"the window to settle {what}")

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


# The runner: the controls' places and the reference pictures.

Control = collections.namedtuple("Control", "visible left top width height caption")


def scaled(controls, factor):
    """The controls as a window fitted at the factor (a decimal string, "1.25")
    places them: each edge where the picture's edge there lies."""
    f = fractions.Fraction(factor)

    def at(v):
        return math.floor(v * f)
    placed = {}
    for name, c in controls.items():
        left, top = at(c.left), at(c.top)
        placed[name] = c._replace(left=left, top=top, width=at(c.left + c.width) - left,
                                  height=at(c.top + c.height) - top)
    return placed


# The design's screen and the picture's height, in the design's pixels.
DESIGN_WIDTH = 1024
PICTURE_HEIGHT = 800
WINDOW_COLOUR = bytes((212, 208, 200))


def given_width(screen_width):
    """The screen the program is given: the design's own where the screen is
    at least as wide (the window's work area less its frame, which openbox
    keeps within a pixel or two of the screen's width), its own width where
    it is narrower."""
    return DESIGN_WIDTH if screen_width >= DESIGN_WIDTH else screen_width


def picture_origin(client, factor, screen_width):
    """Where the fitted window puts the picture's top left in its client
    area (width, height): centred at the factor on a screen given as the
    design's own, at the top left otherwise."""
    if given_width(screen_width) != DESIGN_WIDTH:
        return 0, 0
    f = fractions.Fraction(factor)
    width, height = math.floor(DESIGN_WIDTH * f), math.floor(PICTURE_HEIGHT * f)
    return max(0, (client[0] - width) // 2), max(0, (client[1] - height) // 2)


def shifted(controls, origin):
    """The controls placed with the picture at origin."""
    return {name: c._replace(left=c.left + origin[0], top=c.top + origin[1])
            for name, c in controls.items()}


def centre(control):
    return control.left + control.width // 2, control.top + control.height // 2


def arrow(control, up):
    """Where an up-down's arrow is: the upper or lower half of a vertical one,
    the right or left half of the horizontal one."""
    if control.width > control.height:
        x = control.left + (3 * control.width) // 4 if up else control.left + control.width // 4
        return x, control.top + control.height // 2
    y = control.top + control.height // 4 if up else control.top + (3 * control.height) // 4
    return control.left + control.width // 2, y


def parse_controls(log):
    """The controls that `controls` lists, by name:
    NAME VISIBLE LEFT TOP WIDTH HEIGHT "CAPTION" a line."""
    controls = {}
    tail = log.split("> controls\n", 1)[1]
    for line in tail.splitlines():
        if line.startswith("> "):
            break
        name, visible, left, top, width, height, caption = line.split(" ", 6)
        controls[name] = Control(visible == "1", int(left), int(top), int(width), int(height),
                                 caption[1:-1])
    # The title screen's language button is no control of the runner's log;
    # it is shown with Start, in its place of the design.
    if "Button12" in controls:
        controls["LanguageButton"] = Control(controls["Button12"].visible, *LANGUAGE_BUTTON, "")
    return controls


# The language button's box in the design's pixels (src/res/form_design.cpp).
LANGUAGE_BUTTON = (704, 480, 75, 25)


class Runner:
    """The scripted runner replaying the actions so far, in its words; its
    pictures are drawn at the scale given (a decimal string)."""

    def __init__(self, binary, width, workdir=None, scale="1"):
        self.binary, self.width, self.workdir, self.scale = binary, width, workdir, scale
        self.lines = [f"screen {width}"]

    def add(self, actions):
        self.lines += [line for line in map(runner_line, actions) if line is not None]

    def _run(self, extra):
        script = "\n".join(self.lines + extra) + "\n"
        result = subprocess.run([self.binary], input=script, capture_output=True, text=True,
                                timeout=120)
        if result.returncode != 0:
            raise AssertionError(f"the runner failed on {extra}: {result.stderr}")
        return result.stdout

    def controls(self):
        return parse_controls(self._run(["controls"]))

    def picture(self, name):
        """The runner's picture after the actions so far, as a PNG file, and
        the controls then, in the design's pixels."""
        png = os.path.join(self.workdir, f"runner-{name}.png")
        return png, parse_controls(self._run(["controls", f"png {png} {self.scale}"]))

    def focus(self):
        """The control that has the keyboard focus after the actions so far,
        or None."""
        log = self._run(["focus"])
        name = log.split("> focus\n", 1)[1].splitlines()[0].split(" ", 1)[1]
        return None if name == "none" else name


def runner_controls(binary, width, actions=()):
    """The controls after the given actions, for a screen of that width."""
    runner = Runner(binary, width)
    runner.add(actions)
    return runner.controls()


# Actions, as the lesson tests write them: ("click", NAME), ("key", KEY, N),
# ("up" or "down", NAME[, N]), ("tab", N); ("hold", KEY, SECONDS, PRESSES) holds a key down
# in the window, which the runner replays as that many presses; ("hold-up",
# NAME, SECONDS) holds an arrow down, whose count of clicks the picture tells.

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
    if kind == "tab":
        return f"tab {action[1]}"
    if kind == "hold-up":
        return None  # its count is known only once the window has taken it
    raise ValueError(action)


def perform(program, action, controls):
    kind = action[0]
    if kind == "click":
        program.click(*centre(controls[action[1]]))
    elif kind == "key":
        program.key(action[1], action[2])
    elif kind == "tab":
        program.key("Tab", action[1])
    elif kind == "hold":
        program.hold_key(action[1], action[2])
    elif kind in ("up", "down", "hold-up"):
        x, y = arrow(controls[action[1]], kind != "down")
        if kind == "hold-up":
            program.hold_mouse(x, y, action[2])
        else:
            program.click(x, y, arrow_clicks(action))
    else:
        raise ValueError(action)


def widget_boxes(controls):
    """The child widgets shown: their look belongs to the style, not to us."""
    return [(c.left, c.top, c.width, c.height) for name, c in controls.items()
            if c.visible and not name.startswith("Label")]


def difference(window, runner, boxes, client, origin=(0, 0)):
    """Where two pictures (width, height, RGB bytes) differ first outside the
    widgets and within the client area, the runner's with its top left at
    origin of the window's and the window colour around it, as a message;
    None where they agree. boxes are the widgets' places in the window."""
    ww, wh, wpix = window
    rw, rh, rpix = runner
    ox, oy = origin
    width, height = min(ww, client[0]), min(wh, client[1])
    # Widgets are given a pixel of slack for their focus frames and shadows.
    masked = [(l - 1, t - 1, l + w + 1, t + h + 1) for l, t, w, h in boxes]
    for y in range(height):
        wrow = wpix[y * ww * 3:(y * ww + width) * 3]
        ry = y - oy
        inside = 0 <= ry < rh
        span = max(0, min(rw, width - ox)) if inside else 0
        # The runner's row where the picture lies, the window colour beside
        # it and above and below it.
        row = WINDOW_COLOUR * min(ox, width) if inside else b""
        if inside:
            row += rpix[ry * rw * 3:(ry * rw + span) * 3]
        row += WINDOW_COLOUR * (width - len(row) // 3)
        if wrow == row:
            continue
        for x in range(width):
            if wrow[x * 3:x * 3 + 3] == row[x * 3:x * 3 + 3]:
                continue
            if any(l <= x < r and t <= y < b for l, t, r, b in masked):
                continue
            return (f"the window and the runner differ first at ({x}, {y}) of the window: "
                    f"window {tuple(wrow[x * 3:x * 3 + 3])}, expected "
                    f"{tuple(row[x * 3:x * 3 + 3])} (the picture at {origin})")
    return None


def wait_for_picture(program, runner_png, controls, shot, what, timeout=WAIT_LIMIT,
                     origin=(0, 0)):
    """Waits until the window shows the runner's picture outside the widgets
    (as the window places them), its top left at origin, and keeps the
    window's last screenshot in shot."""
    runner = read_ppm(runner_png)
    boxes = widget_boxes(controls)
    found = [None]

    def drawn():
        program.screenshot(shot)
        _, _, cw, ch = program.geometry()
        found[0] = difference(read_ppm(shot), runner, boxes, (cw, ch), origin)
        return found[0] is None
    try:
        wait_until(drawn, what, timeout)
    except AssertionError:
        raise AssertionError(f"{what}: {found[0]}") from None


def is_focus_frame(rgb):
    """The style frames the focused button in its highlight, a blue far from
    the greys of an unfocused button's border."""
    r, g, b = rgb
    return b > r + 60 and b > g + 20


def framed_buttons(picture, controls):
    """The visible buttons whose border shows the focus frame in a picture
    (width, height, RGB bytes) of the client area."""
    width, _, pixels = picture
    framed = set()
    for name, c in controls.items():
        if not (name.startswith("Button") and c.visible):
            continue
        if name == "Button8" and controls["Button10"].visible:
            continue  # covered by Button10, whose border runs across it
        row = c.top
        border = [tuple(pixels[(row * width + x) * 3:(row * width + x) * 3 + 3])
                  for x in range(c.left + 3, c.left + c.width - 3)]
        if sum(map(is_focus_frame, border)) > len(border) // 2:
            framed.add(name)
    return framed


def check_focus(shot, runner, controls, stage):
    """The window frames exactly the button that has the runner's focus; a
    focused panel, or none, leaves every button unframed."""
    expected = runner.focus()
    framed = framed_buttons(read_ppm(shot), controls)
    # Button8 lies under Button10, which covers its frame.
    wanted = {expected} if expected and expected.startswith("Button") and expected != "Button8" \
        else set()
    assert framed == wanted, (f"stage {stage}: the runner's focus is {expected}, the window "
                              f"frames {sorted(framed) or 'no button'}")


def held_clicks(program, runner, stage, action, artefacts, controls, origin=(0, 0)):
    """How many clicks a held arrow gave: the count whose runner picture
    matches the window's. The design repeats after 400 ms every 60 ms."""
    program.wait_still(f"after the held arrow of {stage}")
    shot = os.path.join(artefacts, f"window-{stage}.png")
    program.screenshot(shot)
    window = read_ppm(shot)
    _, _, cw, ch = program.geometry()
    estimate = 1 + int((action[2] - 0.4) / 0.06)
    base = list(runner.lines)
    # Clicks past the end of the range all draw what the end draws, so the
    # search must reach beyond the range itself.
    for count in sorted(range(1, 2 * estimate + 20), key=lambda n: abs(n - estimate)):
        runner.lines = base + [f"up {action[1]} {count}"]
        png, _ = runner.picture(stage)
        if difference(window, read_ppm(png), widget_boxes(controls), (cw, ch),
                      origin) is not None:
            continue
        assert count >= 3, f"stage {stage}: a held arrow gave only {count} clicks"
        return
    runner.lines = base
    raise AssertionError(f"stage {stage}: no count of clicks draws what the held arrow drew")


def run_lesson(binary, runner_binary, width, height, artefacts, stages, trials=None,
               tools=(), factor="1", language=None):
    """Drives the real window through the stages, each a name and its
    actions, on a screen of the given size with a window manager, where the
    window fits the screen at the factor (a decimal string). After each
    stage the window must show, pixel for pixel outside the child widgets,
    the picture that the runner draws for the same actions at the factor.
    trials maps a stage's name to a function (server, program, check) of
    more that is done to the window then, where check(when) waits for the
    stage's picture again; tools names what those need. With a language
    ("en") the window starts in it and the runner changes to it first."""
    os.makedirs(artefacts, exist_ok=True)
    trials = trials or {}
    with XServer(width, height, window_manager=True, tools=tools) as server:
        program = Program(server, binary, ["--lang", language] if language else [])
        # The fitted window on a screen at least 1024 wide is what the
        # runner draws for a screen exactly 1024 wide, centred.
        runner = Runner(runner_binary, given_width(width), artefacts, scale=factor)
        if language:
            runner.lines.append(f"lang {language}")
        try:
            controls = None
            origin = (0, 0)
            for stage, actions in stages:
                for action in actions:
                    perform(program, action, controls)
                    if action[0] == "hold-up":
                        held_clicks(program, runner, stage, action, artefacts, controls,
                                    origin)
                runner.add(actions)
                runner_png, design = runner.picture(stage)
                # Where the window shows them: the clicks, the widgets left
                # out of the comparison and the focus frames are there.
                _, _, cw, ch = program.geometry()
                origin = picture_origin((cw, ch), factor, width)
                controls = shifted(scaled(design, factor), origin)

                def check(when, stage=stage, runner_png=runner_png, controls=controls,
                          origin=origin):
                    wait_for_picture(program, runner_png, controls,
                                     os.path.join(artefacts, f"window-{stage}.png"),
                                     f"stage {stage} ({when})", origin=origin)

                check("after its actions")
                check_focus(os.path.join(artefacts, f"window-{stage}.png"), runner, controls,
                            stage)
                if stage in trials:
                    trials[stage](server, program, check)
                assert program.alive(), f"the program died at stage {stage}"

            program.click(*centre(controls["Button3"]))
            status = program.wait_exit()
            assert status == 0, f"\"Konec\" left exit status {status}"
        finally:
            program.kill()


def run_test(main, *args):
    """Runs a test's main; a missing tool skips the test rather than failing
    it, except in CI (CI=true), where every test must run."""
    try:
        main(*args)
    except Skip as skip:
        if os.environ.get("CI") == "true":
            raise SystemExit(f"CI=true, and not run: {skip}") from None
        print(f"skipped: {skip}")
        raise SystemExit(SKIP)

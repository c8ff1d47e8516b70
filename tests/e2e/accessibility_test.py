"""The real program as a screen reader finds it: in an X server and a D-Bus
session of its own with the accessibility bus, every visible control is in
the accessibility tree by its name and role, the picture has the focus
where no control has it, a notification tells what each key press did, and
an up-down's value follows its arrow keys. The keys go through the X server
(XTEST).

    accessibility_test.py PROGRAM

Run under Debian's own Python, which has pyatspi, and under a D-Bus session
of its own; the script starts both itself when needed."""

import os
import shutil
import subprocess
import sys

import xharness

SYSTEM_PYTHON = "/usr/bin/python3"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

# By the screen: the names and roles a screen reader must find.
TITLE = [("Konec", "push button"), ("Začetek", "push button"), ("Slika", "image")]
WORKING = [
    ("Slika točke P", "push button"), ("z žarki", "push button"), ("Konec", "push button"),
    ("Slika dna", "push button"), ("pogled iz zraka", "push button"), ("gosteje", "push button"),
    ("zač.kot=48,6°", "push button"), ("Razlage", "push button"),
    ("prejšnja skica", "push button"), ("Slika", "image"),
    ("kot med žarkoma iz P", "spin button"), ("navpični premik P/T", "spin button"),
    ("razdalja gladina - P", "spin button"), ("vodoravni premik P/T", "spin button"),
    ("Povečaj kot med žarkoma iz P", "push button"),
    ("Zmanjšaj kot med žarkoma iz P", "push button"),
    ("Povečaj navpični premik P/T", "push button"),
    ("Zmanjšaj navpični premik P/T", "push button"),
    ("Povečaj razdaljo gladina - P", "push button"),
    ("Zmanjšaj razdaljo gladina - P", "push button"),
    ("Desno", "push button"), ("Levo", "push button"),
]
PANELS = [("Razlaga skice 1, naslov", None), ("Razlaga skice 1, besedilo", None)]


def relaunch():
    """Under Debian's Python and a D-Bus session of its own, or a skip."""
    if os.environ.get("VODOGLED_A11Y_SESSION") == "1":
        return
    if not os.path.exists(SYSTEM_PYTHON) or shutil.which("dbus-run-session") is None \
            or not os.path.exists(BUS_LAUNCHER):
        print("skipped: needs dbus-run-session, at-spi2-core and Debian's python3")
        sys.exit(xharness.SKIP)
    env = dict(os.environ, VODOGLED_A11Y_SESSION="1")
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    env.pop("AT_SPI_BUS_ADDRESS", None)
    here = os.path.dirname(os.path.abspath(__file__))
    env["PYTHONPATH"] = here
    result = subprocess.run(["dbus-run-session", "--", SYSTEM_PYTHON,
                             os.path.abspath(__file__), *sys.argv[1:]], env=env)
    sys.exit(result.returncode)


def tree(node, depth=0):
    """(name, role name, node) of the node and everything under it."""
    found = [(node.name, node.getRoleName(), node)]
    if depth < 12:
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                found += tree(child, depth + 1)
    return found


def application(pyatspi):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name.lower().startswith("vodogled"):
            return app
    return None


def showing(pyatspi, node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def check_screen(pyatspi, app, wanted, stage):
    def complete():
        nodes = [(n, r) for n, r, node in tree(app) if showing(pyatspi, node)]
        missing = [(n, r) for n, r in wanted
                   if not any(n == name and (r is None or r == role) for name, role in nodes)]
        return missing or None
    last = [None]

    def found():
        last[0] = complete()
        return last[0] is None
    try:
        xharness.wait_until(found, f"the controls of {stage} in the accessibility tree")
    except AssertionError:
        raise AssertionError(f"{stage}: not in the accessibility tree: {last[0]}") from None


def announced(pyatspi, app):
    """What the notification tells now, while it is shown."""
    for name, role, node in tree(app):
        if role == "notification" and showing(pyatspi, node):
            return name
    return ""


def picture_focused(pyatspi, app):
    for name, role, node in tree(app):
        if role == "image" and name == "Slika":
            return node.getState().contains(pyatspi.STATE_FOCUSED)
    raise AssertionError("no picture in the accessibility tree")


def spin_button(app, name):
    for n, role, node in tree(app):
        if role == "spin button" and n == name:
            return node
    raise AssertionError(f"no spin button {name} in the accessibility tree")


def main(binary):
    xharness.need("dbus-daemon")
    # With a window manager, as on any desktop: the window is made active,
    # and its first words are told then.
    with xharness.XServer(1024, 768, window_manager=True) as server:
        server.env["QT_ACCESSIBILITY"] = "1"
        server.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        bus = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=server.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        program = None
        try:
            os.environ["DISPLAY"] = server.env["DISPLAY"]
            try:
                import pyatspi
            except ImportError:
                print("skipped: pyatspi is not installed")
                sys.exit(xharness.SKIP)
            program = xharness.Program(server, binary)
            app = xharness.wait_until(lambda: application(pyatspi),
                                      "the program on the accessibility bus")
            check_screen(pyatspi, app, TITLE, "the title screen")
            xharness.wait_until(
                lambda: announced(pyatspi, app).startswith("Naslovna stran"), "the title's words")
            assert picture_focused(pyatspi, app), "the picture lacks the focus on the title screen"

            # The keyboard alone: Shift+Tab to "Začetek", a space presses it;
            # the focus, hidden with it, rests on the picture.
            program.key("shift+Tab")
            program.key("space")
            check_screen(pyatspi, app, WORKING, "the working screen")
            xharness.wait_until(lambda: announced(pyatspi, app).startswith("Skica 1"),
                                "the opening's words")
            assert picture_focused(pyatspi, app), "the picture lacks the focus after Start"

            # "Slika točke P" from the keyboard, then a pair: its news follows.
            program.key("Tab")
            program.key("space")
            xharness.wait_until(lambda: "Nova slika" in announced(pyatspi, app),
                                "the point run's words")
            program.key("n")
            xharness.wait_until(lambda: announced(pyatspi, app).startswith("Par 1: slika "),
                                "the pair's news after a key press")

            # An arrow key on a focused up-down: UpDown1 follows the top
            # row's buttons; the value trails the arrows by one click, and
            # the spin button's text is the value in use.
            program.key("Tab", 6)
            program.key("Up", 2)
            xharness.wait_until(lambda: announced(pyatspi, app) == "kot med žarkoma 2°",
                                "the words to follow the arrow key")
            spin = spin_button(app, "kot med žarkoma iz P")
            value = spin.queryValue()
            assert (value.minimumValue, value.maximumValue, value.currentValue) == (1, 95, 3), \
                (value.minimumValue, value.maximumValue, value.currentValue)
            text = spin.queryText()
            assert text.getText(0, text.characterCount) == "2°", text.getText(0, -1)

            # The panels, once open, are found by their names.
            program.key("Tab", 5)
            program.key("space")
            check_screen(pyatspi, app, PANELS, "the open panels")
            program.close()
            status = program.wait_exit()
            assert status == 0, f"exit status {status}"
        finally:
            if program is not None:
                program.kill()
            xharness.stop(bus)


if __name__ == "__main__":
    relaunch()
    xharness.run_test(main, sys.argv[1])

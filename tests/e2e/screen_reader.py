"""A real screen reader for the tests: Debian's Orca, on the accessibility
bus of a D-Bus session of the test's own, beside the test's X server
(started by orca_session.py, which says why not by /usr/bin/orca).

Orca's speech goes to no speech server, and Orca writes every utterance to
its debug log as a line `SPEECH OUTPUT: '…'`: what a pupil would hear. Its
speech stays on: with it off (`orca -d speech`) Orca still writes
what it speaks of the focus and of notifications, but drops every message
it presents, live regions among them, before it reaches the log. The
speech server is kept out by pointing speech-dispatcher's client at a
socket that does not exist and at no command to start one
(SPEECHD_ADDRESS, SPEECHD_CMD)."""

import os
import re
import signal
import subprocess
import sys

import xharness

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# Debian's own Python, which has Orca's modules.
SYSTEM_PYTHON = "/usr/bin/python3"
HERE = os.path.dirname(os.path.abspath(__file__))
SESSION_FLAG = "VODOGLED_A11Y_SESSION"

# One utterance of the debug log; a key's echo and a focus's words carry
# Orca's voice after the quote, a browser's reading of the page none.
_SPEECH = re.compile(r" - SPEECH OUTPUT: '(.*)'(?: ?\{.*\})?$")

# Orca's own words once it has started.
_STARTED = "SPEECH OUTPUT: 'Screen reader on.'"


def in_session(script):
    """Runs the script again in a D-Bus session of its own (the
    accessibility bus lives in the session), unless it already is in one;
    a test that cannot have one is skipped, or fails in CI."""
    if os.environ.get(SESSION_FLAG) == "1":
        return

    def need_session():
        xharness.need("dbus-run-session", "dbus-daemon", "orca")
        if not os.path.exists(BUS_LAUNCHER):
            raise xharness.Skip("at-spi2-core's bus launcher is not installed")
        if not os.path.exists(SYSTEM_PYTHON):
            raise xharness.Skip("Debian's python3, which has Orca, is not installed")

    xharness.run_test(need_session)
    env = dict(os.environ, **{SESSION_FLAG: "1"})
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    env.pop("AT_SPI_BUS_ADDRESS", None)
    env["PYTHONPATH"] = HERE
    result = subprocess.run(["dbus-run-session", "--", sys.executable,
                             os.path.abspath(script), *sys.argv[1:]], env=env)
    sys.exit(result.returncode)


def words_of(utterance):
    """An utterance as the program's words: without Orca's role word before
    a notification and the full stop it may add after, and with every run
    of blanks one space, as a browser shows text."""
    text = " ".join(utterance.split())
    if text.startswith("notification "):
        text = text[len("notification "):]
    return text.rstrip(". ")


class Orca:
    """Orca started for the server's display; `spoken()` is everything it
    has said so far, in order."""

    def __init__(self, server, workdir):
        xharness.need("orca")
        self.log = os.path.join(workdir, "orca-debug.log")
        home = os.path.join(workdir, "orca-home")
        os.makedirs(home, exist_ok=True)
        # A fresh user: Orca's default settings, in English, whatever the
        # machine's; the program's words are the program's language.
        self.env = dict(server.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                        XDG_DATA_HOME=os.path.join(home, "data"),
                        XDG_CACHE_HOME=os.path.join(home, "cache"), LANG="C.UTF-8",
                        LANGUAGE="", LC_ALL="C.UTF-8", SPEECHD_CMD="/nonexistent",
                        SPEECHD_ADDRESS="unix_socket:" + os.path.join(workdir, "no-speech"),
                        QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.env.pop("PYTHONPATH", None)
        self.bus = self.orca = None
        try:
            self.bus = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.orca = subprocess.Popen(
                [SYSTEM_PYTHON, os.path.join(HERE, "orca_session.py"), self.log], env=self.env,
                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            xharness.wait_until(lambda: self._has(_STARTED), "Orca to start", timeout=60)
        except BaseException:
            self.close()
            raise

    def hold_bus(self):
        """Stops the bus launcher, which tells a program where the
        accessibility bus is: a program started meanwhile links to Orca
        only once it goes on, as on a machine too busy to answer at once.
        Orca and the bus itself go on."""
        self.bus.send_signal(signal.SIGSTOP)

    def release_bus(self):
        self.bus.send_signal(signal.SIGCONT)

    def _lines(self):
        if self.orca is not None and self.orca.poll() is not None:
            raise AssertionError(f"Orca exited with {self.orca.returncode}")
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def _has(self, text):
        return any(text in line for line in self._lines())

    def spoken(self):
        """Every utterance so far, in order."""
        found = []
        for line in self._lines():
            match = _SPEECH.search(line)
            if match:
                found.append(match.group(1))
        return found

    def wait_for(self, words, since, what, timeout=xharness.WAIT_LIMIT):
        """Waits until an utterance after the first `since` is the program's
        words; returns how many utterances there are then."""
        def heard():
            spoken = self.spoken()
            return any(words_of(u) == words_of(words) for u in spoken[since:]) and len(spoken)
        try:
            return xharness.wait_until(heard, what, timeout)
        except AssertionError:
            tail = "\n  ".join(self.spoken()[since:])
            raise AssertionError(f"Orca never said {words!r} ({what}); it said:\n  {tail}") \
                from None

    def wait_for_utterance(self, predicate, since, what, timeout=xharness.WAIT_LIMIT):
        """Waits until an utterance after the first `since` satisfies the
        predicate; returns how many utterances there are then."""
        def heard():
            spoken = self.spoken()
            return any(predicate(u) for u in spoken[since:]) and len(spoken)
        return xharness.wait_until(heard, what, timeout)

    def close(self):
        for proc in (self.orca, self.bus):
            if proc is not None and proc.poll() is None:
                proc.send_signal(signal.SIGCONT)  # a stopped launcher ends once it goes on
            xharness.stop(proc)


def check_heard_once_in_order(spoken, expected):
    """The program's words among everything Orca said (its echo of keys
    and focus aside) are the expected ones, each once, in order."""
    wanted = {words_of(w) for w in expected}
    heard = [words_of(u) for u in spoken if words_of(u) in wanted]
    want = [words_of(w) for w in expected]
    if heard != want:
        raise AssertionError("the program's words as Orca spoke them:\n  " +
                             "\n  ".join(heard) + "\nexpected:\n  " + "\n  ".join(want))


def write_narration(path, spoken):
    """The lesson as Orca spoke it, one utterance a line."""
    with open(path, "w", encoding="utf-8") as f:
        for utterance in spoken:
            f.write(utterance + "\n")


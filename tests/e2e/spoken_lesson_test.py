"""A pupil's lesson by the keyboard alone, heard through a real screen
reader: the window, or the page in Chromium or Firefox ESR, under Xvfb and
openbox, Debian's Orca on the accessibility bus, and the keys through the
X server. After each step the program's words (the runner's `spoken`, or
its `describe` for the whole picture) must be what Orca says, and over the
whole lesson each step's words are heard once and in order, Orca's own
echo of keys and focus aside. What Orca said is kept as the lesson's
narration.

    spoken_lesson_test.py window|late-window PROGRAM RUNNER LANGUAGE ARTEFACTS
    spoken_lesson_test.py chromium|firefox PAGE RUNNER LANGUAGE ARTEFACTS"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

import screen_reader
import xharness

CHROMIUM = os.environ.get("VODOGLED_CHROMIUM", "/usr/lib/chromium/chromium")
FIREFOX = os.environ.get("VODOGLED_FIREFOX", "/usr/lib/firefox-esr/firefox-esr")

# A fresh Firefox profile that opens the page alone: no first-run pages, no
# update or report, no question of the default browser.
FIREFOX_PREFS = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.auto": False,
    "app.update.enabled": False,
    "browser.tabs.warnOnClose": False,
    "browser.sessionstore.resume_from_crash": False,
    "trailhead.firstrun.didSeeAboutWelcome": True,
}


class Window:
    """The real program's window. Late: Qt links the window to Orca only
    once the window is active and drawn, its first words told, as a busy
    machine may have it."""

    def __init__(self, server, binary, language, orca, late=False):
        args = ["--lang", language] if language != "sl" else []
        if not late:
            self.program = xharness.Program(server, binary, args)
            return
        orca.hold_bus()
        try:
            self.program = xharness.Program(server, binary, args)
            xharness.wait_until(lambda: server.run("xdotool", "getactivewindow", check=False)
                                .stdout.strip() == self.program.window, "the window to be active")
            self.program.wait_still("before Orca follows it")
        finally:
            orca.release_bus()

    def key(self, name):
        self.program.key(name)

    def close(self):
        self.program.kill()


class Browser:
    """The page in a browser of its own, with a profile of its own."""

    def __init__(self, server, engine, page, language, work):
        if not os.path.exists(page):
            raise xharness.Skip(f"{page} is not built: run scripts/web")
        url = "file://" + os.path.abspath(page) + ("?lang=en" if language == "en" else "")
        profile = os.path.join(work, f"{engine}-profile")
        os.makedirs(profile, exist_ok=True)
        if engine == "chromium":
            if not os.path.exists(CHROMIUM):
                raise xharness.Skip(f"{CHROMIUM} is not installed (Debian's package chromium)")
            # Chromium tells assistive technology of its pages only when asked.
            command = [CHROMIUM, f"--user-data-dir={profile}", "--force-renderer-accessibility",
                       "--no-first-run", "--no-default-browser-check",
                       "--disable-background-networking", "--disable-component-update",
                       "--disable-sync", "--disable-features=Translate",
                       "--password-store=basic", url]
            if os.getuid() == 0:
                command.insert(1, "--no-sandbox")
        else:
            if not os.path.exists(FIREFOX):
                raise xharness.Skip(f"{FIREFOX} is not installed (Debian's package firefox-esr)")
            with open(os.path.join(profile, "user.js"), "w") as f:
                for name, value in FIREFOX_PREFS.items():
                    f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
            command = [FIREFOX, "--no-remote", "--profile", profile, url]
        self.server = server
        self.proc = subprocess.Popen(command, env=server.env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        self.window = xharness.wait_until(
            lambda: server.visible_window("--name", "^VODOGLED"), "the page's window")

    def key(self, name):
        self.server.run("xdotool", "windowfocus", "--sync", self.window, check=False)
        self.server.run("xdotool", "key", name)

    def close(self):
        xharness.stop(self.proc)


class Lesson:
    """The lesson's steps on the face, beside the runner's words for them."""

    def __init__(self, face, runner, orca, language):
        self.face, self.runner, self.orca = face, runner, orca
        if language != "sl":
            self.runner.lines.append(f"lang {language}")
        self.expected = []
        self.since = 0

    def runner_says(self, ask):
        log = self.runner._run([ask])
        line = log.split(f"> {ask}\n", 1)[1].splitlines()[0]
        return line.split(" ", 1)[1] if " " in line else ""

    def hear(self, what, ask="spoken"):
        """The program's words after the steps so far, as Orca speaks them."""
        words = self.runner_says(ask)
        assert words, f"the runner tells nothing for {what}"
        self.since = self.orca.wait_for(words, self.since, what)
        self.expected.append(words)

    def keys(self, keys, lines, what, ask="spoken"):
        self.runner.lines += lines
        for key in keys:
            self.face.key(key)
        self.hear(what, ask)

    def tab_to(self, control, name):
        """Tab until the focus is on the control, and Orca has said its name."""
        for _ in range(30):
            if self.runner.focus() == control:
                break
            self.runner.lines.append("tab")
            self.face.key("Tab")
        else:
            raise AssertionError(f"Tab never reaches {control}")
        self.since = self.orca.wait_for_utterance(lambda u: u.startswith(name), self.since,
                                                  f"Orca to say {name}")

    def menu_item(self, name):
        """Opens the picture's menu by the keyboard, on its first item, and
        goes down it until Orca has said the item."""
        self.face.key("shift+F10")
        for _ in range(20):
            # Each key brings the next item's words, spoken before the next
            # key goes down: not a key's echo (which ends in a blank) nor the
            # menu's own role.
            before = self.since
            self.since = self.orca.wait_for_utterance(
                lambda u: not u.endswith(" ") and u.rstrip(".") != "menu", before,
                "Orca to say a menu item")
            if any(u.startswith(name) for u in self.orca.spoken()[before:self.since]):
                return
            self.face.key("Down")
        raise AssertionError(f"the menu has no item {name}")


def main(face_name, target, runner_binary, language, artefacts):
    os.makedirs(artefacts, exist_ok=True)
    english = language == "en"
    with tempfile.TemporaryDirectory() as work, \
            xharness.XServer(1024, 768, window_manager=True) as server:
        orca = screen_reader.Orca(server, work)
        server.env = orca.env
        face = None
        try:
            if face_name in ("window", "late-window"):
                face = Window(server, target, language, orca, late=face_name == "late-window")
            else:
                face = Browser(server, face_name, target, language, work)
            lesson = Lesson(face, xharness.Runner(runner_binary, 1024), orca, language)
            lesson.hear("the title screen")
            # Tab, Tab to "Začetek"; a space presses it.
            lesson.tab_to("Button12", "Start" if english else "Začetek")
            lesson.keys(["space"], ["key space"], "Start")
            for n in range(3):
                lesson.keys(["n"], ["key n"], f"pair {n + 1}")
            lesson.keys(["F2"], [], "the whole picture on F2", ask="describe")
            # A setting: the first up-down, raised twice.
            lesson.tab_to("UpDown1", "angle between" if english else "kot med")
            lesson.keys(["Up"], ["key up"], "the first arrow key")
            lesson.keys(["Up"], ["key up"], "the second arrow key")
            # A panel opened and closed.
            lesson.tab_to("Button10", "Explain" if english else "Razlage")
            lesson.keys(["space"], ["key space"], "the explanation opened")
            lesson.keys(["space"], ["key space"], "the explanation closed")
            # The menu's "Opiši sliko" tells the picture whole too.
            lesson.menu_item("Describe picture" if english else "Opiši sliko")
            lesson.keys(["Return"], [], "the menu's description", ask="describe")
            lesson.tab_to("Button3", "Quit" if english else "Konec")
            if isinstance(face, Window):
                # The window closes at once: what Orca then says is the
                # desktop's.
                face.key("space")
                status = face.program.wait_exit()
                assert status == 0, f"exit status {status}"
            else:
                # The page stays, and says that the program ended.
                face.key("space")
                ended = "The program has ended." if english else "Program je končan."
                lesson.since = orca.wait_for(ended, lesson.since, "the program's end")
                lesson.expected.append(ended)
            spoken = orca.spoken()
            screen_reader.write_narration(os.path.join(artefacts, "orca-speech.txt"), spoken)
            screen_reader.check_heard_once_in_order(spoken, lesson.expected)
        finally:
            if face is not None:
                face.close()
            orca.close()
            # Orca's whole log, for what a failure has to say.
            if os.path.exists(orca.log):
                shutil.copy(orca.log, os.path.join(artefacts, "orca-debug.log"))


if __name__ == "__main__":
    screen_reader.in_session(__file__)
    xharness.run_test(main, *sys.argv[1:6])

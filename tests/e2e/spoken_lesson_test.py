"""A pupil's lesson by the keyboard alone, heard through a real screen
reader: the window under Xvfb and openbox, Debian's Orca on the
accessibility bus, and the keys through the X server. After each step the
program's words (the runner's `spoken`, or its `describe` for the whole
picture) must be what Orca says, and over the whole lesson each step's
words are heard once and in order, Orca's own echo of keys and focus
aside. What Orca said is kept as the lesson's narration.

    spoken_lesson_test.py PROGRAM RUNNER LANGUAGE ARTEFACTS"""

import os
import sys
import tempfile

import screen_reader
import xharness


class Lesson:
    """The lesson's steps on the window, beside the runner's words for them."""

    def __init__(self, program, runner, orca, language):
        self.program, self.runner, self.orca = program, runner, orca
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
            self.program.key(key)
        self.hear(what, ask)

    def tab_to(self, control, name):
        """Tab until the focus is on the control, and Orca has said its name."""
        for _ in range(30):
            if self.runner.focus() == control:
                break
            self.runner.lines.append("tab")
            self.program.key("Tab")
        else:
            raise AssertionError(f"Tab never reaches {control}")
        self.since = self.orca.wait_for_utterance(lambda u: u.startswith(name), self.since,
                                                  f"Orca to say {name}")

    def menu_item(self, name):
        """Opens the picture's menu by the keyboard, on its first item, and
        goes down it until Orca has said the item."""
        self.program.key("shift+F10")
        for _ in range(20):
            # Each key brings the next item's words (a key's echo ends in a
            # blank), spoken before the next key goes down.
            before = self.since
            self.since = self.orca.wait_for_utterance(
                lambda u: not u.endswith(" "), before, "Orca to say a menu item")
            if any(u.startswith(name) for u in self.orca.spoken()[before:self.since]):
                return
            self.program.key("Down")
        raise AssertionError(f"the menu has no item {name}")


def main(binary, runner_binary, language, artefacts):
    os.makedirs(artefacts, exist_ok=True)
    english = language == "en"
    with tempfile.TemporaryDirectory() as work, \
            xharness.XServer(1024, 768, window_manager=True) as server:
        orca = screen_reader.Orca(server, work)
        server.env = orca.env
        program = None
        try:
            args = ["--lang", language] if language != "sl" else []
            program = xharness.Program(server, binary, args)
            lesson = Lesson(program, xharness.Runner(runner_binary, 1024), orca, language)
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
            program.key("space")
            status = program.wait_exit()
            assert status == 0, f"exit status {status}"
            spoken = orca.spoken()
            screen_reader.write_narration(os.path.join(artefacts, "orca-speech.txt"), spoken)
            screen_reader.check_heard_once_in_order(spoken, lesson.expected)
        finally:
            if program is not None:
                program.kill()
            orca.close()


if __name__ == "__main__":
    screen_reader.in_session(__file__)
    xharness.run_test(main, *sys.argv[1:5])

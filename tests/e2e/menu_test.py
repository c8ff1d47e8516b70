"""The picture's right-click menu in the real window, driven through the X
server (XTEST) as a person would, under a window manager: the context-menu
key and Shift+F10 open it too; "Shrani sliko" opens Qt's own file dialog,
first in the user's Pictures folder, which saves under the name it offers
what the runner's `save` writes, and under a name typed into it; a folder
that does not exist gives the one message the program shows, and the
picture stays as it was; a name that exists is asked about in Slovene, and
a disk that fills up while it is replaced (the program's file size limit
lowered while it runs) gives the message and leaves the old file byte for
byte; "Shrani obrezano" saves the part drawn on as the runner's `save FILE 2
cropped` does; "Pokaži" shows the two-eyed images as the runner's `show
sagittal on` does; "Jezik / Language" changes to English and back, the picture
drawn again in the words of each. The screen with the menu open, the dialog and the saved SVG are kept
as artefacts (the README shows some of them).

    menu_test.py PROGRAM RUNNER ARTEFACT_DIR
"""

import os
import resource
import shutil
import sys

import xharness

# Where the menu is opened: in the water of sketch 1, clear of every widget.
MENU_AT = (640, 330)
# Where its first item, "Shrani sliko …", lies from the pointer: inside the
# item's row whatever the style's margins.
FIRST_ITEM = (40, 10)

# Where the keyboard opens it: over the middle of the picture area.
KEY_MENU_AT = ((1 + 1024) // 2, (95 + 800) // 2)

DIALOG = "^Shrani sliko$"
MESSAGE = "^Slika ni shranjena$"
QUESTION = "^Datoteka .*obstaja$"


def root_shot(server, path):
    server.run("import", "-window", "root", path)
    return xharness.read_ppm(path)


def region(picture, x, y, width, height):
    w, _, pixels = picture
    return b"".join(pixels[((y + row) * w + x) * 3:((y + row) * w + x + width) * 3]
                    for row in range(height))


def open_save_dialog(server, program, artefacts, shot_name=None):
    """Right-click, then "Shrani sliko …"; returns the dialog's window."""
    wx, wy, _, _ = program.geometry()
    x, y = wx + MENU_AT[0], wy + MENU_AT[1]
    scratch = os.path.join(artefacts, "screen.png")
    before = region(root_shot(server, scratch), x, y, 120, 60)
    program.click(*MENU_AT, button=3)
    xharness.wait_until(lambda: region(root_shot(server, scratch), x, y, 120, 60) != before,
                        "the menu to open")
    if shot_name:
        shutil.copy(scratch, os.path.join(artefacts, shot_name))
    server.run("xdotool", "mousemove", "--sync", str(x + FIRST_ITEM[0]), str(y + FIRST_ITEM[1]))
    server.run("xdotool", "click", "1")
    return xharness.wait_until(lambda: server.visible_window("--name", DIALOG),
                               "Qt's file dialog to open")


def open_menu_by_key(server, program, artefacts, key="shift+F10"):
    """The key opens the picture's menu over the middle of the picture; the
    screen's part under it as it was before, and where that part lies."""
    wx, wy, _, _ = program.geometry()
    x, y = wx + KEY_MENU_AT[0], wy + KEY_MENU_AT[1]
    scratch = os.path.join(artefacts, "screen.png")
    before = region(root_shot(server, scratch), x, y, 120, 60)
    program.key(key)
    xharness.wait_until(lambda: region(root_shot(server, scratch), x, y, 120, 60) != before,
                        f"{key} to open the menu")
    return before, (x, y, scratch)


def key_opens_menu(server, program, artefacts, key):
    """The key opens the picture's menu over the middle of the picture;
    Escape closes it again."""
    before, (x, y, scratch) = open_menu_by_key(server, program, artefacts, key)
    server.run("xdotool", "key", "Escape")
    xharness.wait_until(lambda: region(root_shot(server, scratch), x, y, 120, 60) == before,
                        f"the menu {key} opened to close")


def type_name(server, dialog, name):
    """The name typed over the one the dialog offers, then Enter."""
    server.run("xdotool", "windowfocus", "--sync", dialog, check=False)
    server.run("xdotool", "key", "ctrl+a")
    server.run("xdotool", "type", "--delay", "10", name)
    server.run("xdotool", "key", "Return")


def main(binary, runner_binary, artefacts):
    os.makedirs(artefacts, exist_ok=True)
    # A home of the test's own, whose Pictures folder the dialog opens in.
    home = os.path.join(artefacts, "home")
    shutil.rmtree(home, ignore_errors=True)
    saves = os.path.join(home, "Pictures")
    os.makedirs(saves)
    runner = xharness.Runner(runner_binary, 1024, artefacts)
    controls = runner.controls()
    shot = os.path.join(artefacts, "window.png")
    with xharness.XServer(1024, 768, window_manager=True) as server:
        # The program writes only what it is asked to: Qt's file dialog keeps
        # its history in memory, never in the user's settings.
        config = os.path.join(artefacts, "config")
        shutil.rmtree(config, ignore_errors=True)
        os.makedirs(config)
        server.env["HOME"] = home
        server.env["XDG_CONFIG_HOME"] = config
        server.env.pop("XDG_PICTURES_DIR", None)
        program = xharness.Program(server, binary)
        try:
            for stage, actions in [("start", [("click", "Button12")]),
                                   ("sketch1", [("click", "Button1"), ("key", "n", 40)])]:
                for action in actions:
                    xharness.perform(program, action, controls)
                runner.add(actions)
                sketch_png, controls = runner.picture(stage)
                xharness.wait_for_picture(program, sketch_png, controls, shot, f"stage {stage}")

            key_opens_menu(server, program, artefacts, "shift+F10")
            key_opens_menu(server, program, artefacts, "Menu")

            # The name offered is after the sketch shown, as a PNG at 2×, in
            # the Pictures folder.
            dialog = open_save_dialog(server, program, artefacts, "menu-open.png")
            root_shot(server, os.path.join(artefacts, "save-dialog.png"))
            server.run("xdotool", "windowfocus", "--sync", dialog, check=False)
            server.run("xdotool", "key", "Return")
            offered = os.path.join(saves, "vodogled-skica-1.png")
            xharness.wait_until(lambda: os.path.exists(offered), f"{offered} to be written")
            expected = os.path.join(artefacts, "runner-save.png")
            runner._run([f"save {expected} 2"])
            assert xharness.read_ppm(offered) == xharness.read_ppm(expected), \
                "the saved PNG is not the runner's `save FILE 2`"

            # "Shrani obrezano", the item after the first that Shift+F10
            # highlights: the runner's `save FILE 2 cropped`.
            open_menu_by_key(server, program, artefacts)
            for key in ("Down", "Return"):
                server.run("xdotool", "key", key)
            dialog = xharness.wait_until(lambda: server.visible_window("--name", DIALOG),
                                         "the cropped save's dialog to open")
            type_name(server, dialog, "obrezano.png")
            cropped = os.path.join(saves, "obrezano.png")
            xharness.wait_until(lambda: os.path.exists(cropped), f"{cropped} to be written")
            expected = os.path.join(artefacts, "runner-save-cropped.png")
            runner._run([f"save {expected} 2 cropped"])
            assert xharness.read_ppm(cropped) == xharness.read_ppm(expected), \
                "the cropped PNG is not the runner's `save FILE 2 cropped`"

            # A name typed in; its extension makes it an SVG.
            dialog = open_save_dialog(server, program, artefacts)
            type_name(server, dialog, "kopija.svg")
            typed = os.path.join(saves, "kopija.svg")
            xharness.wait_until(lambda: os.path.exists(typed), f"{typed} to be written")
            expected = os.path.join(artefacts, "runner-save.svg")
            runner._run([f"save {expected}"])
            with open(typed, "rb") as a, open(expected, "rb") as b:
                assert a.read() == b.read(), "the saved SVG is not the runner's `save FILE.svg`"

            # A folder that does not exist: the message, then the picture as
            # it was.
            dialog = open_save_dialog(server, program, artefacts)
            type_name(server, dialog, os.path.join(saves, "none", "x.png"))
            message = xharness.wait_until(lambda: server.visible_window("--name", MESSAGE),
                                          "the message of a folder that does not exist")
            root_shot(server, os.path.join(artefacts, "message.png"))
            server.run("xdotool", "windowfocus", "--sync", message, check=False)
            server.run("xdotool", "key", "Return")
            xharness.wait_until(lambda: not server.visible_window("--name", MESSAGE),
                                "the message to close")
            xharness.wait_for_picture(program, sketch_png, controls, shot,
                                      "the picture after the failed save")
            assert not os.path.exists(os.path.join(saves, "none")), "a folder was made"
            assert sorted(os.listdir(saves)) == \
                ["kopija.svg", "obrezano.png", "vodogled-skica-1.png"], \
                f"files left: {os.listdir(saves)}"

            # The offered name again, on a disk with room for 4 KiB of it: the
            # question first (kept, then answered "Zamenjaj"), then the
            # message; the old file stays whole and nothing else is left.
            with open(offered, "rb") as f:
                old = f.read()
            _, hard = resource.getrlimit(resource.RLIMIT_FSIZE)
            resource.prlimit(program.proc.pid, resource.RLIMIT_FSIZE, (4096, hard))
            dialog = open_save_dialog(server, program, artefacts)
            type_name(server, dialog, offered)
            question = xharness.wait_until(lambda: server.visible_window("--name", QUESTION),
                                           "the question before a file is replaced")
            root_shot(server, os.path.join(artefacts, "question.png"))
            server.run("xdotool", "windowfocus", "--sync", question, check=False)
            server.run("xdotool", "key", "Escape")
            xharness.wait_until(lambda: not server.visible_window("--name", QUESTION),
                                "the question to close")
            assert server.visible_window("--name", DIALOG), "the dialog closed on \"Prekliči\""
            type_name(server, dialog, offered)
            question = xharness.wait_until(lambda: server.visible_window("--name", QUESTION),
                                           "the question again")
            server.run("xdotool", "windowfocus", "--sync", question, check=False)
            server.run("xdotool", "key", "alt+z")
            message = xharness.wait_until(lambda: server.visible_window("--name", MESSAGE),
                                          "the message of a full disk")
            root_shot(server, os.path.join(artefacts, "message-disk-full.png"))
            server.run("xdotool", "windowfocus", "--sync", message, check=False)
            server.run("xdotool", "key", "Return")
            xharness.wait_until(lambda: not server.visible_window("--name", MESSAGE),
                                "the message to close")
            resource.prlimit(program.proc.pid, resource.RLIMIT_FSIZE, (hard, hard))
            assert program.alive(), "the program ended at its file size limit"
            with open(offered, "rb") as f:
                assert f.read() == old, "the failed save changed the old file"
            assert sorted(os.listdir(saves)) == \
                ["kopija.svg", "obrezano.png", "vodogled-skica-1.png"], \
                f"files left: {os.listdir(saves)}"

            # "Pokaži", the item before the last, opens the choices beside
            # the sketches, "Slika za dve očesi" the first: the window draws
            # the two-eyed rings over its picture as the runner's `show
            # sagittal on` draws them.
            wx, wy, _, _ = program.geometry()
            x, y = wx + KEY_MENU_AT[0], wy + KEY_MENU_AT[1]
            scratch = os.path.join(artefacts, "screen.png")
            before = region(root_shot(server, scratch), x, y, 120, 60)
            program.key("shift+F10")
            xharness.wait_until(lambda: region(root_shot(server, scratch), x, y, 120, 60) != before,
                                "the menu to open")
            for key in ("Up", "Up", "Right"):
                server.run("xdotool", "key", key)
            root_shot(server, os.path.join(artefacts, "shown.png"))
            server.run("xdotool", "key", "Return")
            runner.lines.append("show sagittal on")
            shown_png, controls = runner.picture("shown")
            xharness.wait_for_picture(program, shown_png, controls, shot,
                                      "the menu's two-eyed images")

            # "Jezik / Language", the menu's last item, opens the languages,
            # English the second: the labels painted into the picture turn
            # English as the runner's `lang en` turns them.
            open_menu_by_key(server, program, artefacts)
            for key in ("Up", "Right"):
                server.run("xdotool", "key", key)
            root_shot(server, os.path.join(artefacts, "languages.png"))
            for key in ("Down", "Return"):
                server.run("xdotool", "key", key)
            runner.lines.append("lang en")
            english_png, controls = runner.picture("english")
            xharness.wait_for_picture(program, english_png, controls, shot,
                                      "the menu's English")

            # And back to Slovene: the picture drawn again in its words, as
            # the runner's `lang sl` draws it, no word left garbled.
            open_menu_by_key(server, program, artefacts)
            for key in ("Up", "Right", "Return"):
                server.run("xdotool", "key", key)
            runner.lines.append("lang sl")
            slovene_png, controls = runner.picture("slovene-again")
            xharness.wait_for_picture(program, slovene_png, controls, shot,
                                      "the menu's Slovene again")
            root_shot(server, os.path.join(artefacts, "slovene-again.png"))

            program.close()
            status = program.wait_exit()
            assert status == 0, f"exit status {status}: {program.proc.stderr.read()[-4000:]}"
            assert not os.listdir(config), f"settings written: {os.listdir(config)}"
        finally:
            program.kill()


if __name__ == "__main__":
    xharness.run_test(main, sys.argv[1], sys.argv[2], sys.argv[3])

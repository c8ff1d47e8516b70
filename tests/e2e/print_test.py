""""Natisni …" to a file in the real window, driven through the X server as a
person would, under the faults a save meets: the PDF is written whole under
the name offered; a named pipe and a device are refused with the save's
message, and the window goes on (a pipe no longer holds it in open() until
a reader comes); on a real disk that fills up (a 64 KiB tmpfs in a mount
namespace of the program's own, `unshare -rm`), after the save's question,
the message of a full disk and the old file byte for byte; killed (SIGKILL)
at random moments after "Zamenjaj", the old file or the new PDF, whole.

    print_test.py PROGRAM ARTEFACT_DIR
"""

import os
import random
import shutil
import subprocess
import sys
import time

import xharness

PRINT = "^Natisni$"
MESSAGE = "^Slika ni shranjena$"
QUESTION = "^Datoteka .*obstaja$"
OLD = b"the old picture, not a PDF"
KILLS = 8


def is_pdf(data):
    return data.startswith(b"%PDF-") and data.rstrip().endswith(b"%%EOF")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def open_print_dialog(server, program):
    """The keyboard's way to the menu's "Natisni …", after the two saves and
    the copy: the menu opens on its first item."""
    before = visible_windows(server)
    program.key("shift+F10")
    # The menu takes the keys once it is open (a window of its own); a key
    # before that goes to the window, which the menu's first Down would then
    # miss.
    xharness.wait_until(lambda: visible_windows(server) - before, "the menu to open")
    for key in ("Down", "Down", "Down", "Return"):
        server.run("xdotool", "key", key)
    return xharness.wait_until(lambda: server.visible_window("--name", PRINT),
                               "Qt's print dialog to open")


def visible_windows(server):
    return set(server.run("xdotool", "search", "--onlyvisible", "--name", "",
                          check=False).stdout.split())


def print_to(server, program, name):
    """"Natisni v datoteko (PDF)", the only printer here, to the name typed
    over the one offered ("Izhodna d_atoteka"), then "Natisni". The list of
    completions that typing may open (a window of its own) takes Return for
    itself: it is closed first, as a person would, and Return waits for a
    quiet moment."""
    dialog = open_print_dialog(server, program)
    server.run("xdotool", "windowfocus", "--sync", dialog, check=False)
    before = visible_windows(server)
    server.run("xdotool", "key", "alt+a", "ctrl+a")
    server.run("xdotool", "type", "--delay", "5", name)
    quiet_since = time.monotonic()
    deadline = quiet_since + xharness.WAIT_LIMIT
    while time.monotonic() - quiet_since < 0.7:
        assert time.monotonic() < deadline, "the completions did not close"
        if visible_windows(server) - before:
            server.run("xdotool", "key", "Escape")
            quiet_since = time.monotonic()
        time.sleep(xharness.POLL_INTERVAL)
    server.run("xdotool", "key", "Return")
    return dialog


def answer(server, title, key, what):
    window = xharness.wait_until(lambda: server.visible_window("--name", title), what)
    server.run("xdotool", "windowfocus", "--sync", window, check=False)
    server.run("xdotool", "key", key)
    return window


def close_message(server, what):
    answer(server, MESSAGE, "Return", what)
    xharness.wait_until(lambda: not server.visible_window("--name", MESSAGE),
                        "the message to close")


def refused(server, program, name, what):
    """The save's message for a name that is no file, then the print dialog
    again, still answering: Escape closes it."""
    print_to(server, program, name)
    close_message(server, what)
    dialog = xharness.wait_until(lambda: server.visible_window("--name", PRINT),
                                 f"the print dialog after the message of {what}")
    server.run("xdotool", "windowfocus", "--sync", dialog, check=False)
    server.run("xdotool", "key", "Escape")
    xharness.wait_until(lambda: not server.visible_window("--name", PRINT),
                        "the print dialog to close")
    assert program.alive(), f"the program ended at {what}"


# Inside the program's own mount namespace: a disk of 64 KiB holding the
# old file, filled up to one page, then the program itself.
ON_A_SMALL_DISK = """set -e
mount -t tmpfs -o size=64k none "$1"
printf '%s' "$2" > "$1/old.pdf"
cat /dev/zero > "$1/fill" 2>/dev/null || true
truncate -s -4096 "$1/fill"
shift 2
exec "$@"
"""


def main(binary, artefacts):
    shutil.rmtree(artefacts, ignore_errors=True)
    home = os.path.join(artefacts, "home")
    disk = os.path.join(artefacts, "disk")
    os.makedirs(home)
    os.makedirs(disk)
    if subprocess.run(["unshare", "-rm", "true"], capture_output=True).returncode != 0:
        raise xharness.Skip("no mount namespace for a small tmpfs (unshare -rm)")
    with xharness.XServer(1024, 768, window_manager=True) as server:
        server.env["HOME"] = home
        server.env["XDG_CONFIG_HOME"] = os.path.join(artefacts, "config")
        program = xharness.Program(server, "unshare",
                                   ["-rm", "sh", "-c", ON_A_SMALL_DISK, "sh", disk,
                                    OLD.decode(), binary])
        # What the program sees of its disk, from outside its namespace.
        its_disk = f"/proc/{program.proc.pid}/root{disk}"
        try:
            # The name offered, in the home folder: a PDF, whole.
            dialog = open_print_dialog(server, program)
            server.run("xdotool", "windowfocus", "--sync", dialog, check=False)
            server.run("xdotool", "key", "Return")
            offered = os.path.join(home, "vodogled-skica-1.pdf")
            xharness.wait_until(lambda: os.path.exists(offered), f"{offered} to be written")
            xharness.wait_until(lambda: is_pdf(read(offered)), "the PDF to be whole")
            size = len(read(offered))

            pipe = os.path.join(home, "pipe.pdf")
            os.mkfifo(pipe)
            refused(server, program, pipe, "a named pipe")
            refused(server, program, "/dev/full", "a device")
            assert sorted(os.listdir(home)) == ["pipe.pdf", "vodogled-skica-1.pdf"], \
                f"files left: {os.listdir(home)}"

            # The old file on the full disk: the question, "Zamenjaj", then
            # the message of a full disk; the old file as it was.
            old = os.path.join(disk, "old.pdf")
            assert read(os.path.join(its_disk, "old.pdf")) == OLD
            print_to(server, program, old)
            answer(server, QUESTION, "alt+z", "the question before the old file is replaced")
            message = xharness.wait_until(lambda: server.visible_window("--name", MESSAGE),
                                          "the message of a full disk")
            server.run("import", "-window", "root", os.path.join(artefacts, "disk-full.png"))
            close_message(server, "a full disk")
            assert message and program.alive(), "the program ended on a full disk"
            assert read(os.path.join(its_disk, "old.pdf")) == OLD, "the old file changed"
            assert sorted(os.listdir(its_disk)) == ["fill", "old.pdf"], \
                f"files left on the disk: {os.listdir(its_disk)}"
            program.close()
            assert program.wait_exit() == 0, "the program did not end well"
        finally:
            program.kill()

        # Killed while the PDF may be written: the old file or the new one.
        target = os.path.join(home, "killed.pdf")
        chance = random.Random(42)
        kinds = set()
        for kill in range(KILLS):
            with open(target, "wb") as f:
                f.write(OLD)
            program = xharness.Program(server, binary)
            try:
                print_to(server, program, target)
                answer(server, QUESTION, "alt+z", "the question before the file is replaced")
                time.sleep(chance.uniform(0.0, 0.3))
            finally:
                program.kill()
            data = read(target)
            assert data == OLD or (is_pdf(data) and len(data) == size), \
                f"kill {kill}: a broken file of {len(data)} bytes"
            kinds.add("old" if data == OLD else "new")
        print(f"after {KILLS} kills: {', '.join(sorted(kinds))} files")


if __name__ == "__main__":
    xharness.run_test(main, sys.argv[1], sys.argv[2])

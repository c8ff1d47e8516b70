"""Starts Debian's Orca as /usr/bin/orca does, for the one D-Bus session it
is started in, with its speech on and braille off and its debug log written
a line at a time.

/usr/bin/orca makes one Orca of the user's run on the whole machine:
`--replace` kills every other Orca of the user's, whatever its session, and
without it Orca refuses to start beside another. A test runs Orca in a
session of its own, beside other tests' and whatever else runs here, so it
starts Orca itself, as /usr/bin/orca's main does less those two steps and
under a process name of its own. Run by Debian's Python, which has Orca.

    orca_session.py DEBUG_LOG"""

import sys

from orca import debug

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
# Line by line, so that a test can wait for a line of it.
debug.debugFile = open(sys.argv[1], "w", buffering=1, encoding="utf-8")

from orca import orca  # noqa: E402 (after the log, as /usr/bin/orca imports it)

manager = orca.getSettingsManager()
manager.activate(None, {"enableSpeech": True, "enableBraille": False})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())

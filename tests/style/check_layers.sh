#!/bin/sh
# The layers' includes point one way: the scene, optics, drawing and
# explanations never reach into the program's handlers (src/app), and only
# the Qt faces (src/toolkit/qt, src/app/qt, src/app/main.cpp) include a Qt
# header in src/. Prints every include that breaks this and fails.
set -eu
root=$1
cd "$root"
status=0

upward=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]app/' \
    src/scene src/optics src/drawing src/explain || true)
if [ -n "$upward" ]; then
    echo "the logic below the program includes src/app:"
    echo "$upward"
    status=1
fi

qt=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q[A-Za-z0-9_]*(/|>)' src |
    grep -vE '^src/(toolkit/qt|app/qt)/|^src/app/main\.cpp:' || true)
if [ -n "$qt" ]; then
    echo "a Qt header outside the Qt faces:"
    echo "$qt"
    status=1
fi

exit $status

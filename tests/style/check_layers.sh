#!/bin/sh
# The layers' includes point one way. From the bottom up: the generic toolkit
# (src/toolkit, which knows nothing of this program), the program's words and
# design (src/res), the scene, the backdrop every sketch starts from
# (src/drawing), the tracing (src/optics) and the explanations (src/explain)
# side by side, and the program's handlers (src/app); each includes only the
# layers below it. Only the Qt faces (src/toolkit/qt, src/app/qt,
# src/app/main.cpp) include a Qt header in src/. Prints every include that
# breaks this and fails.
set -eu
root=$1
cd "$root"
status=0

# The layers a layer may include besides its own.
below() {
    case $1 in
    toolkit) echo "" ;;
    res) echo "toolkit" ;;
    scene) echo "toolkit res" ;;
    drawing) echo "toolkit res scene" ;;
    optics | explain) echo "toolkit res scene drawing" ;;
    app) echo "toolkit res scene drawing optics explain" ;;
    esac
}

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*'
upward=$(grep -rnE "$include[\"<](toolkit|res|scene|drawing|optics|explain|app)/" src |
    while IFS= read -r hit; do
        layer=${hit#src/}
        layer=${layer%%/*}
        # The line after its file's name and number.
        included=${hit#*:}
        included=${included#*:}
        included=${included#*include}
        included=${included#*[\"<]}
        included=${included%%/*}
        case " $layer $(below "$layer") " in
        *" $included "*) ;;
        *) echo "$hit" ;;
        esac
    done)
if [ -n "$upward" ]; then
    echo "a layer includes one above it or beside it (toolkit, res, scene, drawing,"
    echo "optics and explain, app: each includes only those before it):"
    echo "$upward"
    status=1
fi

qt=$(grep -rnE "$include<Q[A-Za-z0-9_]*(/|>)" src |
    grep -vE '^src/(toolkit/qt|app/qt)/|^src/app/main\.cpp:' || true)
if [ -n "$qt" ]; then
    echo "a Qt header outside the Qt faces:"
    echo "$qt"
    status=1
fi

exit $status

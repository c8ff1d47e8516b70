#!/bin/sh
# The layers' includes point one way. From the bottom up: the generic toolkit
# (src/toolkit, which knows nothing of this program), the program's words and
# design (src/res), the scene, the backdrop every sketch starts from
# (src/drawing), the tracing (src/optics) and the explanations (src/explain)
# side by side, the program's handlers (src/app), and the runner's core that
# drives them (src/script); each includes only the layers below it. The
# program's Qt faces (src/app/qt with src/app/main.cpp, src/script/qt) stand
# above all of them; the toolkit's own (src/toolkit/qt) is still the
# toolkit. Only the Qt faces
# (src/toolkit/qt, src/app/qt, src/script/qt, src/app/main.cpp) include a Qt
# header in src/. The toolkit knows nothing of the program: its picture area,
# saved area and height and its design's size come from src/res, and no
# toolkit file names them (1024, 1023, 768, 800, 799, 95 as whole numbers, in
# code or comment). Prints every include and number that breaks this and
# fails.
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
    script) echo "toolkit res scene drawing optics explain app" ;;
    app/qt | script/qt) echo "toolkit res scene drawing optics explain app script" ;;
    esac
}

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*'
upward=$(grep -rnE "$include[\"<](toolkit|res|scene|drawing|optics|explain|app|script)/" src |
    while IFS= read -r hit; do
        layer=${hit#src/}
        case $layer in
        app/main.cpp:*) layer=app/qt ;;
        app/qt/* | script/qt/*) layer=${layer%%/qt/*}/qt ;;
        *) layer=${layer%%/*} ;;
        esac
        # The line after its file's name and number.
        included=${hit#*:}
        included=${included#*:}
        included=${included#*include}
        included=${included#*[\"<]}
        case $included in
        app/qt/* | script/qt/*) included=${included%%/qt/*}/qt ;;
        *) included=${included%%/*} ;;
        esac
        case " $layer $(below "$layer") " in
        *" $included "*) ;;
        *) echo "$hit" ;;
        esac
    done)
if [ -n "$upward" ]; then
    echo "a layer includes one above it or beside it (toolkit, res, scene, drawing,"
    echo "optics and explain, app, script, the Qt faces app/qt and script/qt: each"
    echo "includes only those before it):"
    echo "$upward"
    status=1
fi

qt=$(grep -rnE "$include<Q[A-Za-z0-9_]*(/|>)" src |
    grep -vE '^src/(toolkit/qt|app/qt|script/qt)/|^src/app/main\.cpp:' || true)
if [ -n "$qt" ]; then
    echo "a Qt header outside the Qt faces:"
    echo "$qt"
    status=1
fi

# The numbers of the program's geometry (res/picture_geometry.h).
geometry=$(grep -rnwE '1024|1023|768|800|799|95' src/toolkit || true)
if [ -n "$geometry" ]; then
    echo "the toolkit names the program's geometry (the picture area x 1 … 1023,"
    echo "y 95 … 799, the height 800, the design 1024 × 768), which src/res gives it:"
    echo "$geometry"
    status=1
fi

exit $status

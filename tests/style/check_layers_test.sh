#!/bin/sh
# The layer check fails on an include against the layers' order, and on a
# toolkit file that names the program's geometry, and passes the includes
# and lines that follow the rules: each case plants one line in a tree of
# its own and runs the check there.
#
#   check_layers_test.sh SOURCE_DIR
set -eu
check=$1/tests/style/check_layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# plant EXPECTED FILE INCLUDE: EXPECTED is pass or fail.
plant() {
    plantLine "$1" "$2" "#include $3"
}

# plantLine EXPECTED FILE LINE: the same for any line.
plantLine() {
    rm -rf "$work/src"
    mkdir -p "$work/src/$(dirname "$2")"
    printf '%s\n' "$3" >"$work/src/$2"
    status=0
    sh "$check" "$work" >"$work/out" 2>&1 || status=$?
    if [ "$1" = pass ] && [ "$status" -ne 0 ]; then
        echo "FAIL: src/$2 holding $3 is refused:"
        cat "$work/out"
        failures=$((failures + 1))
    elif [ "$1" = fail ] && { [ "$status" -eq 0 ] || ! grep -qF "src/$2:1:" "$work/out"; }; then
        echo "FAIL: src/$2 holding $3 passes, or is not named (status $status):"
        cat "$work/out"
        failures=$((failures + 1))
    fi
}

plant fail toolkit/qt/main_window.cpp '"res/strings.h"'
plant fail toolkit/window.h '<res/language.h>'
plant fail toolkit/window.cpp '"app/form1.h"'
plant fail res/strings.h '"scene/scene_state.h"'
plant fail scene/settings.cpp '"drawing/backdrop.h"'
plant fail drawing/backdrop.cpp '"optics/sweep.h"'
plant fail optics/sweep.cpp '"explain/explanations.h"'
plant fail explain/explanations.cpp '"optics/sweep.h"'
plant fail optics/point_tracing.cpp '"app/form1.h"'
plant fail scene/settings.cpp '<QString>'
plant fail toolkit/raster.cpp '<QtGui/QImage>'
plant fail app/form1.cpp '"script/perform.h"'
plant fail script/perform.cpp '"script/qt/qt_pictures.h"'
plant fail script/actions.cpp '<QString>'
plant fail toolkit/qt/main_window.cpp '"script/perform.h"'

plant pass toolkit/qt/main_window.cpp '"toolkit/window.h"'
plant pass toolkit/qt/main_window.cpp '<QWidget>'
plant pass res/form_design.h '"toolkit/controls.h"'
plant pass optics/point_tracing.cpp '"drawing/backdrop.h"'
plant pass explain/explanations.cpp '"drawing/backdrop.h"'
plant pass app/form1.cpp '"explain/explanations.h"'
plant pass app/qt/window_resources.cpp '"res/strings.h"'
plant pass app/main.cpp '<QApplication>'
plant pass script/scripted_program.cpp '"app/form1.h"'
plant pass app/qt/program.cpp '"script/perform.h"'
plant pass app/main.cpp '"app/qt/program.h"'
plant pass script/qt/qt_pictures.cpp '"toolkit/qt/picture_files.h"'
plant pass script/qt/qt_pictures.cpp '<QImage>'

plantLine fail toolkit/picture_area.h 'inline constexpr Box kPictureArea{1, 95, 1024, 800};'
plantLine fail toolkit/raster_picture.cpp '    if (box.top <= 95) {'
plantLine fail toolkit/picture_size.h 'inline constexpr int kPictureHeight = 800;'
plantLine fail toolkit/fit_factor.h 'constexpr DesignSize kDesign{1024, 768};'
plantLine fail toolkit/qt/main_window.cpp '    const QPoint middle(512, (95 + 800) / 2);'
plantLine fail toolkit/svg_picture.h '/// The saved area, x 1 … 1023 and y 70 … 799.'

plantLine pass res/picture_geometry.h 'inline constexpr Box kPictureArea{1, 95, 1024, 800};'
plantLine pass app/qt/program.cpp '    const QRect screenArea(0, 0, 1024, 768);'
plantLine pass toolkit/picture_bands.cpp 'constexpr int kDeviceRows = 16;'
plantLine pass toolkit/raster.cpp '    const int64_t far = 10240 + 950;'

[ "$failures" -eq 0 ] || exit 1
echo "the layer check refuses every planted include against the order and every"
echo "number of the program's geometry in the toolkit, and passes the rest"

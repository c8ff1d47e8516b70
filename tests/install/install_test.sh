#!/bin/sh
# Checks of the installed program: the desktop entry and metainfo pass their
# validators, and the Debian package holds every file in place, declares the
# packages its binary links against, passes lintian, carries a binary built
# with Debian's hardening and starts under a virtual X server.
#
#   install_test.sh desktop FILE.desktop
#   install_test.sh metainfo FILE.metainfo.xml
#   install_test.sh version VERSION CHANGELOG FILE.metainfo.xml
#   install_test.sh build CPACK BUILD_DIR PACKAGE_DIR   (cpack, then dpkg -x)
#   install_test.sh contents PACKAGE_DIR
#   install_test.sh depends PACKAGE_DIR
#   install_test.sh lintian PACKAGE_DIR
#   install_test.sh hardening PACKAGE_DIR fortified|unfortified
#   install_test.sh start PACKAGE_DIR
#
# Exits 77 (skipped) when a tool it needs is missing; in CI (CI=true), where
# every test must run, it fails instead.
set -eu

APP_ID=si.vodogled.Vodogled
ICON_SIZES="16 22 24 32 48 64 128 256"
FONT_PACKAGE=fonts-liberation2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

skip() {
    echo "SKIP: $*"
    [ "${CI:-}" = true ] && fail "CI=true: $*"
    exit 77
}

need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
    done
}

# dpkg -x leaves the package's tree here; the .deb lies beside it.
root_of() { echo "$1/root"; }

deb_of() {
    set -- "$1"/*.deb
    [ -f "$1" ] || fail "no .deb in $(dirname "$1")"
    echo "$1"
}

# The package checks run only on a package that the build check just made; it
# removes the old one first, and ctest runs no check after a failed build, so
# a missing package means that the build was skipped.
need_package() {
    [ -d "$(root_of "$1")" ] || skip "no unpacked package in $1"
}

check_desktop() {
    need desktop-file-validate
    out=$(desktop-file-validate "$1" 2>&1) || fail "desktop-file-validate: $out"
    # Hints are advice; a warning is a fault in the entry.
    if printf '%s\n' "$out" | grep -q ': warning:'; then
        fail "desktop-file-validate: $out"
    fi
    [ -z "$out" ] || printf '%s\n' "$out"
}

check_metainfo() {
    need appstreamcli
    appstreamcli validate --no-net "$1" || fail "appstreamcli rejects $1"
}

build_package() {
    cpack=$1 build=$2 dir=$3
    rm -rf "$dir"
    need dpkg dpkg-deb dpkg-shlibdeps
    mkdir -p "$dir"
    (cd "$build" && "$cpack" -G DEB -B "$dir") || fail "cpack -G DEB failed"
    dpkg -x "$(deb_of "$dir")" "$(root_of "$dir")"
}

png_size() {
    # Width and height are the big-endian words at bytes 16 and 20 of a PNG.
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" \
                                             $5*16777216 + $6*65536 + $7*256 + $8 }'
}

check_contents() {
    need_package "$1"
    root=$(root_of "$1")
    share=$root/usr/share
    desktop=$share/applications/$APP_ID.desktop
    metainfo=$share/metainfo/$APP_ID.metainfo.xml
    for file in "$desktop" "$metainfo" "$share/icons/hicolor/scalable/apps/$APP_ID.svg" \
        "$share/doc/vodogled/LICENSE" "$share/doc/vodogled/copyright" \
        "$share/doc/vodogled/changelog.gz" "$share/man/man1/vodogled.1.gz"; do
        [ -f "$file" ] || fail "missing ${file#"$root"}"
    done
    # The experiments as lessons, for a teacher to open and copy.
    set -- "$share/vodogled/lessons"/*.vodogled
    [ -f "$1" ] || fail "no lessons in /usr/share/vodogled/lessons"
    # A lesson's type, which the menu entry opens by its file (%f): the
    # shared MIME database reads it so, and its glob is .vodogled.
    mime=$share/mime/packages/$APP_ID.xml
    [ -f "$mime" ] || fail "missing ${mime#"$root"}"
    grep -q '^MimeType=application/x-vodogled-lesson;$' "$desktop" ||
        fail "the menu entry opens no lesson (MimeType)"
    grep -q '^Exec=vodogled %f$' "$desktop" || fail "the menu entry takes no file (%f)"
    if command -v update-mime-database >/dev/null 2>&1; then
        database=$(mktemp -d)
        mkdir -p "$database/packages"
        cp "$mime" "$database/packages/"
        update-mime-database "$database" || fail "update-mime-database refuses ${mime#"$root"}"
        grep -q '^50:application/x-vodogled-lesson:\*\.vodogled$' "$database/globs2" ||
            fail "the database has no *.vodogled: $(cat "$database/globs2")"
        rm -rf "$database"
    fi
    for size in $ICON_SIZES; do
        png=$share/icons/hicolor/${size}x$size/apps/$APP_ID.png
        [ -f "$png" ] || fail "missing ${png#"$root"}"
        [ "$(png_size "$png")" = "${size}x$size" ] ||
            fail "${png#"$root"} is $(png_size "$png"), not ${size}x$size"
    done

    # The menu entry must start the packaged binary and name the packaged icon.
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [ -x "$root/usr/bin/$exec_name" ] || fail "Exec=$exec_name is not in /usr/bin"
    [ "$(sed -n 's/^Icon=//p' "$desktop")" = "$APP_ID" ] || fail "Icon= is not $APP_ID"
    grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $APP_ID.desktop"
    grep -q "<id>$APP_ID</id>" "$metainfo" || fail "the metainfo's id is not $APP_ID"
}

# The package that owns a library; dpkg knows some by their /lib path and some
# by /usr/lib, and ldd may name either.
owner_of() {
    real=$(readlink -f "$1")
    for path in "$1" "${1#/usr}" "/usr$1" "$real" "${real#/usr}" "/usr$real"; do
        if owner=$(dpkg -S "$path" 2>/dev/null); then
            echo "${owner%%:*}"
            return
        fi
    done
    fail "no package owns $1"
}

check_depends() {
    need_package "$1"
    need dpkg dpkg-deb ldd readelf
    deb=$(deb_of "$1")
    binary=$(root_of "$1")/usr/bin/vodogled
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    declared=$(printf '%s\n' "$depends" | tr ',|' '\n' | sed 's/(.*//; s/[[:space:]]//g' |
        grep -v '^$' | sort -u)
    has() { printf '%s\n' "$declared" | grep -qx "$1"; }

    # Every library the binary links directly (the Qt 6 runtime among them)
    # must come from a declared package; Qt's own dependencies are Qt's affair.
    needed=$(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    linked=$FONT_PACKAGE
    for lib in $needed; do
        path=$(ldd "$binary" | awk -v lib="$lib" '$1 == lib && $2 == "=>" { print $3 }')
        [ -n "$path" ] || fail "ldd does not find $lib"
        package=$(owner_of "$path")
        echo "$lib: $package"
        has "$package" || fail "$lib comes from $package, which Depends does not name"
        linked="$linked
$package"
    done
    has "$FONT_PACKAGE" || fail "Depends does not name $FONT_PACKAGE"
    for package in $declared; do
        printf '%s\n' "$linked" | grep -qx "$package" ||
            fail "Depends names $package, which provides nothing the program uses"
    done
}

check_lintian() {
    need_package "$1"
    need lintian
    # Lintian's errors and warnings are faults of the package; its notes
    # (info) are shown and let pass.
    lintian --fail-on error,warning --display-info "$(deb_of "$1")" ||
        fail "lintian finds errors or warnings in the package"
}

# The binary as Debian's own are built: position-independent, relocations
# bound at start and read-only after, a stack protector, glibc's checked
# functions (unless the build is unoptimised and so left them out) and no
# library search path of its own.
check_hardening() {
    need_package "$1"
    case $2 in
    fortified | unfortified) ;;
    *) fail "hardening: 'fortified' or 'unfortified', not '$2'" ;;
    esac
    need readelf ldd
    binary=$(root_of "$1")/usr/bin/vodogled
    dynamic=$(readelf -dW "$binary")
    readelf -hW "$binary" | grep -q 'Type: *DYN' || fail "vodogled is not position-independent"
    printf '%s\n' "$dynamic" | grep -q '(FLAGS_1).*PIE' || fail "vodogled has no PIE flag"
    printf '%s\n' "$dynamic" | grep -q '(FLAGS).*BIND_NOW' ||
        fail "vodogled's relocations are not bound at start (no BIND_NOW)"
    readelf -lW "$binary" | grep -q GNU_RELRO || fail "vodogled has no read-only relocations"
    search_path=$(printf '%s\n' "$dynamic" | sed -n 's/.*(R[UN]*PATH).*\[\(.*\)\]/\1/p')
    [ -z "$search_path" ] || fail "vodogled carries the library search path $search_path"

    imports=$(readelf --dyn-syms -W "$binary" |
        awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }' | sort -u)
    printf '%s\n' "$imports" | grep -qx __stack_chk_fail || fail "vodogled has no stack protector"
    [ "$2" = fortified ] || return 0

    # As hardening-check judges it: the functions glibc has a checked
    # variant of, called unchecked while no checked one is called, mean that
    # the program was built without them. A program that calls none of them
    # at all says nothing either way.
    checked=$(printf '%s\n' "$imports" | grep -E '^__.+_chk$' | grep -vx __stack_chk_fail || true)
    libc=$(ldd "$binary" | awk '$1 == "libc.so.6" { print $3 }')
    [ -n "$libc" ] || fail "ldd does not find libc.so.6"
    checkable=$(readelf --dyn-syms -W "$libc" | awk '$7 != "UND" { sub(/@.*/, "", $8); print $8 }' |
        sed -n 's/^__\(.*\)_chk$/\1/p' | sort -u)
    unchecked=$(printf '%s\n' "$imports" | grep -Fx "$checkable" || true)
    if [ -n "$checked" ]; then
        echo "checked functions: $(printf '%s\n' "$checked" | tr '\n' ' ')"
    elif [ -n "$unchecked" ]; then
        fail "vodogled calls $(printf '%s\n' "$unchecked" | tr '\n' ' ')unchecked and no checked" \
            "function: built without _FORTIFY_SOURCE"
    else
        echo "vodogled calls none of the functions that glibc checks"
    fi
}

stop_all() {
    for pid in $app $xvfb; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}

check_start() {
    need_package "$1"
    need Xvfb xdotool
    binary=$(root_of "$1")/usr/bin/vodogled
    [ -x "$binary" ] || fail "no /usr/bin/vodogled in the unpacked package"
    work=$(mktemp -d)
    xvfb=
    app=
    trap stop_all EXIT

    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    tries=0
    until [ -s "$work/display" ]; do
        tries=$((tries + 1))
        [ "$tries" -le 100 ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
        sleep 0.1
    done
    DISPLAY=:$(head -n1 "$work/display")
    export DISPLAY

    # As a double click on a lesson starts it (Exec=vodogled %f).
    QT_QPA_PLATFORM=xcb "$binary" "$(root_of "$1")/usr/share/vodogled/lessons/memo2-1.vodogled" \
        >"$work/app.log" 2>&1 &
    app=$!
    # Wait for the main window; a program that ends by itself must end well.
    tries=0
    until xdotool search --name '^VODOGLED$' >/dev/null 2>&1; do
        if ! kill -0 "$app" 2>/dev/null; then
            status=0
            wait "$app" || status=$?
            app=
            [ "$status" -eq 0 ] || fail "vodogled exited with $status: $(cat "$work/app.log")"
            echo "vodogled exited by itself with status 0 before showing a window"
            return
        fi
        tries=$((tries + 1))
        [ "$tries" -le 150 ] || fail "no VODOGLED window after 15 s: $(cat "$work/app.log")"
        sleep 0.1
    done
    echo "the VODOGLED window is shown"
    sleep 1
    if xdotool search --name '^Lekcija ni odprta$' >/dev/null 2>&1; then
        fail "the packaged lesson was not opened"
    fi

    sleep 3
    kill -0 "$app" 2>/dev/null || {
        status=0
        wait "$app" || status=$?
        app=
        [ "$status" -eq 0 ] || fail "vodogled died with $status: $(cat "$work/app.log")"
        return
    }
    # Without a window manager nothing delivers a close request, so the
    # program is ended with SIGTERM.
    kill -TERM "$app"
    status=0
    wait "$app" || status=$?
    app=
    [ "$status" -eq 0 ] || [ "$status" -eq 143 ] ||
        fail "vodogled ended with $status on SIGTERM: $(cat "$work/app.log")"
}

# The project's version is the one the changelog's latest entry and the
# metainfo's latest release name, so that a new version is never packaged
# with an old changelog.
check_version() {
    latest=$(sed -n '1s/^vodogled (\([^)]*\)).*/\1/p' "$2")
    [ "$latest" = "$1" ] ||
        fail "the project is version $1, but the changelog's latest entry is '$latest' ($2)"
    release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$3" | head -n 1)
    [ "$release" = "$1" ] ||
        fail "the project is version $1, but the metainfo's latest release is '$release' ($3)"
    echo "version $1 in the changelog and the metainfo"
}

case ${1-} in
desktop) check_desktop "$2" ;;
metainfo) check_metainfo "$2" ;;
version) check_version "$2" "$3" "$4" ;;
build) build_package "$2" "$3" "$4" ;;
contents) check_contents "$2" ;;
depends) check_depends "$2" ;;
lintian) check_lintian "$2" ;;
hardening) check_hardening "$2" "${3-}" ;;
start) check_start "$2" ;;
*) fail "unknown check '${1-}'" ;;
esac

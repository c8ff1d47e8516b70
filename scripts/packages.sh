# The Debian 12 packages the project needs, sourced by the two commands.

# To build and run the program.
BUILD_PACKAGES="g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev fonts-liberation2 qt6-translations-l10n"

# To run every test as well: GoogleTest and Google Benchmark, MPFR (the
# reference of the extended sine), an X server with a window manager and the
# tools that drive it and read its pixels, the validators of the desktop
# files, clang-format and clang-tidy, what CPack needs to make a package,
# lintian, which judges the package as Debian judges its own, poppler's
# pdftoppm, which renders a printed page to pixels, and the accessibility
# bus with a D-Bus session and pyatspi, through which the window's tree is
# read as a screen reader reads it, and Orca, the screen reader that speaks
# a lesson to the tests, on the window and on the page; for the builds
# without Qt for other processors, the aarch64 cross compiler and qemu that
# runs its programs, emscripten and node that runs its WebAssembly, and
# GoogleTest's sources, built for each.
TEST_PACKAGES="$BUILD_PACKAGES libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev xvfb xauth xdotool \
x11-utils wmctrl openbox imagemagick desktop-file-utils appstream dpkg-dev lintian file python3 \
clang-format clang-tidy poppler-utils at-spi2-core dbus-daemon python3-pyatspi orca \
g++-aarch64-linux-gnu qemu-user-static emscripten nodejs node-acorn googletest"

# To build the web page (scripts/web): emscripten and its libraries, and
# fontTools with Brotli to cut the window's font down to the page's glyphs.
WEB_PACKAGES="cmake ninja-build python3 emscripten python3-fonttools python3-brotli fonts-liberation2"

# To test the page: Debian's Chromium, Firefox ESR and WebKitGTK's
# WebDriver with its MiniBrowser, and Node with npm for Playwright. A
# Node from elsewhere (NodeSource's) brings its own npm, which Debian's npm
# would replace, so Debian's are asked for only where there is no npm.
BROWSER_PACKAGES="chromium firefox-esr webkit2gtk-driver"
if ! command -v npm >/dev/null 2>&1; then
    BROWSER_PACKAGES="$BROWSER_PACKAGES nodejs npm"
fi
TEST_PACKAGES="$TEST_PACKAGES $WEB_PACKAGES $BROWSER_PACKAGES"

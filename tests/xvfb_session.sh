#!/bin/sh
# Runs the given test on a private X server of its own, through the xcb platform, so that
# windows are really shown, exposed and grabbed. Without xvfb-run the test runs offscreen and
# skips what needs the X server.
set -u
test_program="$1"
shift
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v xauth >/dev/null 2>&1; then
    exec "$test_program" "$@"
fi
# The views draw through plain widgets; without the GLX integration no software GL driver is
# loaded (its allocations outlive the driver and show as leaks in sanitizer runs).
export QT_XCB_GL_INTEGRATION="${QT_XCB_GL_INTEGRATION:-none}"
# Without GL the web views' scene graph must draw in software, or their first flush crashes.
export QT_QUICK_BACKEND="${QT_QUICK_BACKEND:-software}"
# -a takes the first free display, so tests running side by side get their own servers.
exec xvfb-run -a -s "-screen 0 1600x1200x24" env QT_QPA_PLATFORM=xcb "$test_program" "$@"

#!/bin/sh
# Starts the built program on the user's desktop session. Without one there is nothing to show
# it on: say so instead of starting an invisible window that never returns.
# Usage: run-on-desktop.sh PROGRAM [ARGUMENTS...]
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
    echo "No display: start Tessaravond on a desktop session (make test runs the tests without one)" >&2
    exit 1
fi
exec "$@"

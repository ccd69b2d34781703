#!/bin/sh
# Runs the given test on a real X server of its own (xcb under Xvfb) inside the isolated folders.
set -u
exec xvfb-run -a -s "-screen 0 1600x1200x24" env QT_QPA_PLATFORM=xcb "$@"

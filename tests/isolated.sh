#!/usr/bin/env bash
# Runs one test executable with its own fresh home, XDG folders and temporary folder.
set -u
root=$(mktemp -d "${TMPDIR:-/tmp}/tessaravond-test.XXXXXX")
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home" "$root/data" "$root/config" "$root/cache" "$root/tmp" "$root/runtime"
chmod 700 "$root/runtime"
export HOME="$root/home" XDG_DATA_HOME="$root/data" XDG_CONFIG_HOME="$root/config" \
       XDG_CACHE_HOME="$root/cache" TMPDIR="$root/tmp" XDG_RUNTIME_DIR="$root/runtime"
export QT_QPA_PLATFORM="${TESSARAVOND_TEST_PLATFORM:-offscreen}"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# Servers on a closed local port: a request a test did not point at its own server goes nowhere.
export TESSARAVOND_DEPLOYMENT_FILE="$(cd "$(dirname "$0")" && pwd)/offline-deployment.ini"
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu"
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
unset DISPLAY WAYLAND_DISPLAY
# A session bus nobody serves: without an address the D-Bus library forks a bus launcher from
# whichever thread asks first, and a sanitized program's fork can stop for ever in its allocator's
# lock. Tests that need a bus start their own.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$root/runtime/no-session-bus"
"$@"

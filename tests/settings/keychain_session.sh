#!/bin/sh
# Runs the given test inside a private session bus with an unlocked keyring of its own.
# When no keyring daemon can be started the test runs anyway and skips itself.
set -u
test_program="$1"
shift
if ! command -v dbus-run-session >/dev/null 2>&1 || ! command -v gnome-keyring-daemon >/dev/null 2>&1 \
   || ! command -v dbus-send >/dev/null 2>&1; then
    exec "$test_program" "$@"
fi
exec dbus-run-session -- sh -c '
    export XDG_DATA_HOME="${XDG_DATA_HOME:-$HOME/.local/share}"
    mkdir -p "$XDG_DATA_HOME/keyrings"
    if eval "$(printf "keyring-password" | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)"; then
        # Wait until the unlocked daemon owns the service name; a call made earlier would
        # start a second, locked daemon through bus activation.
        tries=0
        while [ $tries -lt 50 ]; do
            if dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
                   org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true"; then
                export TESSARAVOND_TEST_SECRET_SERVICE=1
                break
            fi
            tries=$((tries + 1))
            sleep 0.1
        done
    fi
    exec "$@"
' sh "$test_program" "$@"

#!/bin/sh
# Checks the start script of `make run`: $1 is the script.
script=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
stand_in="$dir/program.sh"
printf '#!/bin/sh\nprintf "%%s|" "$@" > "%s/ran"\n' "$dir" > "$stand_in"
chmod +x "$stand_in"

# No display of either kind (unset or empty): the message, status 1 and the program never started.
for setting in "" "DISPLAY=" "WAYLAND_DISPLAY=" "DISPLAY= WAYLAND_DISPLAY="; do
    rm -f "$dir/ran"
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY $setting sh "$script" "$stand_in" a > "$dir/out" 2>&1
    status=$?
    [ "$status" = 1 ] || fail "'$setting': status $status"
    grep -qx "No display: start Tessaravond on a desktop session (make test runs the tests without one)" "$dir/out" \
        || fail "'$setting': message $(cat "$dir/out")"
    [ -e "$dir/ran" ] && fail "'$setting': the program was started"
done

# An X or a Wayland display: the program runs with its arguments and its status is passed on.
for variable in DISPLAY WAYLAND_DISPLAY; do
    rm -f "$dir/ran"
    env -u DISPLAY -u WAYLAND_DISPLAY "$variable=:7" sh "$script" "$stand_in" "one two" three \
        || fail "$variable: status $?"
    [ "$(cat "$dir/ran")" = "one two|three|" ] || fail "$variable: arguments $(cat "$dir/ran" 2>/dev/null)"
done
env DISPLAY=:7 sh "$script" /bin/sh -c 'exit 3'
[ $? = 3 ] || fail "the program's status is not passed on"
echo "PASS"

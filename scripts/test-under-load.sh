#!/usr/bin/env bash
# The whole suite, plain and sanitized, three times each while every core is busy with other work,
# then once more pinned to two cores: a test that holds only on an idle machine fails here.
# Usage: SANITIZER_ENV=... test-under-load.sh BUILD_DIR [SANITIZE_DIR] (built already; without the
# second folder only the plain suite runs). Run by hand through make test-under-load; it takes long.
set -u
build_dir=${1:?build folder}
sanitize_dir=${2:-}
cores=$(nproc)
busy=()
stop_load() {
    [ ${#busy[@]} -gt 0 ] && kill "${busy[@]}" 2>/dev/null
    busy=()
}
trap stop_load EXIT
for _ in $(seq "$cores"); do
    nice -n 0 sh -c 'while :; do :; done' &
    busy+=($!)
done

failed=0
run_suite() {
    local dir=$1 label=$2
    shift 2
    echo "== $label"
    if ! (cd "$dir" && "$@" ctest -j "$cores" --output-on-failure); then
        failed=1
    fi
}
# The Makefile's sanitizer settings, so both runs use the same.
read -r -a sanitizer_settings <<< "${SANITIZER_ENV:-}"
sanitizer_env=(env "${sanitizer_settings[@]}")
for round in 1 2 3; do
    run_suite "$build_dir" "plain, every core busy, round $round"
    [ -n "$sanitize_dir" ] && run_suite "$sanitize_dir" "sanitized, every core busy, round $round" "${sanitizer_env[@]}"
done
run_suite "$build_dir" "plain, pinned to two busy cores" taskset -c 0,1
stop_load
exit $failed

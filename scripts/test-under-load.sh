#!/usr/bin/env bash
# The whole suite, plain and sanitized, three times each while every core is busy with other work,
# then once more pinned to two cores: a test that holds only on an idle machine fails here.
# Usage: test-under-load.sh BUILD_DIR [SANITIZE_DIR] (built already; without the second folder only
# the plain suite runs). Run by hand; it takes long.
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
sanitizer_env=(env ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_odr_violation=0
    "LSAN_OPTIONS=suppressions=$(cd "$(dirname "$0")/.." && pwd)/tests/sanitize/lsan.supp:print_suppressions=0"
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)
for round in 1 2 3; do
    run_suite "$build_dir" "plain, every core busy, round $round"
    [ -n "$sanitize_dir" ] && run_suite "$sanitize_dir" "sanitized, every core busy, round $round" "${sanitizer_env[@]}"
done
run_suite "$build_dir" "plain, pinned to two busy cores" taskset -c 0,1
stop_load
exit $failed

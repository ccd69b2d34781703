#!/usr/bin/env bash
# Runs every benchmark (or those named) and prints its figures and ratios.
# Usage: run-benchmarks.sh <folder of the benchmark executables> [name...] ; extra flags for
# Google Benchmark go in BENCH_FLAGS (e.g. BENCH_FLAGS=--benchmark_repetitions=3).
# A benchmark that fails or crashes is named at the end and the script exits non-zero.
set -u
here=$(cd "$(dirname "$0")" && pwd)
bindir=$(cd "${1:?usage: run-benchmarks.sh <bindir> [name...]}" && pwd)
shift
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for program in "$bindir"/bench_*; do
        [ -x "$program" ] && names+=("${program##*/bench_}")
    done
fi
failed=()
for name in "${names[@]}"; do
    echo "== bench_$name"
    # A fresh home and temporary folder, as the tests have; the containers go to that folder.
    "$here/../tests/isolated.sh" "$bindir/bench_$name" ${BENCH_FLAGS:-}
    rc=$?
    if [ $rc -ne 0 ]; then
        if [ $rc -gt 128 ]; then
            echo "!! bench_$name crashed (signal $((rc - 128)))" >&2
        else
            echo "!! bench_$name failed (exit status $rc)" >&2
        fi
        failed+=("bench_$name")
    fi
    echo
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "!! FAILED: ${failed[*]}" >&2
    exit 1
fi
exit 0

#!/usr/bin/env bash
# Runs every benchmark (or those named) and prints its figures and ratios.
# Usage: run-benchmarks.sh <folder of the benchmark executables> [name...] ; extra flags for
# Google Benchmark go in BENCH_FLAGS (e.g. BENCH_FLAGS=--benchmark_repetitions=3).
set -u
here=$(cd "$(dirname "$0")" && pwd)
bindir=$(cd "${1:?usage: run-benchmarks.sh <bindir> [name...]}" && pwd)
shift
names=("$@")
[ ${#names[@]} -eq 0 ] && names=(imageid cipher storable container exif spell effects looks linkload layout register grid open autofill hover look_cache sheet_paint magnet gridcells editmenu undo hit_test side_bar_rebuild geometry_calculate text_style_read design_style_text_defaults startup)
status=0
for name in "${names[@]}"; do
    echo "== bench_$name"
    # A fresh home and temporary folder, as the tests have; the containers go to that folder.
    "$here/../tests/isolated.sh" "$bindir/bench_$name" ${BENCH_FLAGS:-} || status=1
    echo
done
exit $status

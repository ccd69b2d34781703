#!/usr/bin/env bash
# Runs every fuzz target for FUZZ_SECONDS (default 60) on its seed corpus and stops.
# Usage: run-fuzzers.sh <folder of the fuzz executables> [target...]
# New inputs go to <build>/fuzz-corpus/<target>, findings to <build>/fuzz-findings/.
# Exit status is non-zero when any target found something; a reader that spends more than a
# second on one input counts as a finding too (-timeout=1); the XML targets take inputs up to
# 1 MB, as deep as the readers must refuse at once.
set -u
here=$(cd "$(dirname "$0")" && pwd)
bindir=$(cd "${1:?usage: run-fuzzers.sh <bindir> [target...]}" && pwd)
shift
seconds=${FUZZ_SECONDS:-60}
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(document container price version messageframe svgoutline product exif
                                     priceupdate effectpresets savedtextstyle imagehelper webviewconfig themepack
                                     appcast propertylist)

work="$bindir/.."
mkdir -p "$work/fuzz-findings"
export LSAN_OPTIONS="suppressions=$here/../sanitize/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_odr_violation=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=()
for target in "${targets[@]}"; do
    exe="$bindir/fuzz_$target"
    if [ ! -x "$exe" ]; then
        echo "missing $exe" >&2
        failed+=("$target")
        continue
    fi
    mkdir -p "$work/fuzz-corpus/$target"
    extra=()
    case $target in
        # Room for the deep-nesting seeds (100,000 levels, under 1 MB): the cost of depth shows
        # only far beyond what a small input can nest.
        document) extra=(-dict="$here/document.dict" -max_len=1048576) ;;
        product | appcast | propertylist) extra=(-max_len=1048576) ;;
        # Room for the largest seed (many backups) and a page or two more.
        container) extra=(-dict="$here/container.dict" -max_len=32768) ;;
        priceupdate | effectpresets | imagehelper | themepack) extra=(-dict="$here/$target.dict" -max_len=1048576) ;;
        savedtextstyle | webviewconfig) extra=(-dict="$here/$target.dict") ;;
    esac
    echo "== fuzz_$target for ${seconds}s"
    # isolated.sh gives the run a fresh home and temporary folder, as the unit tests have.
    if ! "$here/../isolated.sh" "$exe" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=4096 \
            -print_final_stats=1 -artifact_prefix="$work/fuzz-findings/$target-" "${extra[@]}" \
            "$work/fuzz-corpus/$target" "$here/corpus/$target" 2>"$work/fuzz-findings/$target.log"; then
        echo "fuzz_$target found something: see $work/fuzz-findings/$target.log" >&2
        failed+=("$target")
    fi
    grep -E '^(stat::|#[0-9]+ *DONE)' "$work/fuzz-findings/$target.log" | sed 's/^/   /'
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "findings in: ${failed[*]}" >&2
    exit 1
fi
echo "all fuzz targets ran ${seconds}s without a finding"

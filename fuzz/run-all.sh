#!/bin/sh
# Runs every fuzz target for MINUTES minutes each, one after another, and prints per target the
# executions, the executions per second and the findings. Builds nothing: the targets must be in
# $QARI_FUZZ_BUILD/bin (build-fuzz by default; see fuzz/CMakeLists.txt for how to build them).
#
#   fuzz/run-all.sh MINUTES [TARGET...]
#
# New inputs go to $QARI_FUZZ_WORK/<target>/new (a folder on /dev/shm by default), never into
# fuzz/corpus; findings (crash-, leak-, timeout-, oom- files) to $QARI_FUZZ_WORK/<target>/findings.
# To keep what was found, minimise it into the committed corpus:
#   build-fuzz/bin/fuzz_restore -merge=1 fuzz/corpus/restore $QARI_FUZZ_WORK/restore/new
# The exit status is 1 when any target found something.
set -u

if [ $# -lt 1 ] || ! [ "$1" -gt 0 ] 2>/dev/null; then
    echo "Uso: fuzz/run-all.sh MINUTOS [ALVO...]" >&2
    exit 2
fi
minutes=$1
shift
targets=${*:-"package archive json_dump patterns restore import"}

here=$(cd "$(dirname "$0")" && pwd)
build=${QARI_FUZZ_BUILD:-$here/../build-fuzz}
if [ -d /dev/shm ]; then default_work=/dev/shm/qari-fuzz-run; else default_work=${TMPDIR:-/tmp}/qari-fuzz-run; fi
work=${QARI_FUZZ_WORK:-$default_work}
seconds=$((minutes * 60))

for target in $targets; do
    if [ ! -x "$build/bin/fuzz_$target" ]; then
        echo "Alvo não compilado: $build/bin/fuzz_$target" >&2
        exit 2
    fi
done

summary=""
status=0
for target in $targets; do
    dir=$work/$target
    mkdir -p "$dir/new" "$dir/findings"
    log=$dir/fuzz.log
    # The work a target does per input is fixed by its harness; these options only bound it.
    nice -n 19 "$build/bin/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=25 -rss_limit_mb=4096 \
        -dict="$here/$target.dict" -artifact_prefix="$dir/findings/" "$dir/new" "$here/corpus/$target" >"$log" 2>&1
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
    found=$(find "$dir/findings" -type f | wc -l)
    if [ -z "$runs" ]; then
        # Ended before its final figures (a finding stops libFuzzer): its last printed count.
        runs=$(sed -n 's/^#\([0-9]*\).*/\1/p' "$log" | tail -n 1)
        speed=$(sed -n 's/.*exec\/s: \([0-9]*\).*/\1/p' "$log" | tail -n 1)
    fi
    [ "$found" -gt 0 ] && status=1
    summary="$summary$(printf '%-16s %14s %10s %9s' "fuzz_$target" "${runs:-?}" "${speed:-?}" "$found")
"
    printf '%s: %s executions, %s exec/s, %s findings (log %s)\n' "fuzz_$target" "${runs:-?}" "${speed:-?}" "$found" "$log"
done

printf '\n%-16s %14s %10s %9s\n' target executions exec/s findings
printf '%s' "$summary"
exit $status

#!/usr/bin/env bash
# Every benchmark and comparison in one go, each figure beside its yardstick measured in the same run:
# the check against its targets, the package digest against md5sum, archive compression against
# gzip -6, export, backup, restore and printing with 10,000 companies against with 1, the program's
# start-up against a minimal Qt Widgets window, and the CSV import (bench/compare-import.sh) when it runs.
#
#   bench/compare-all.sh [BIN_DIR]        (default build/bin; builds nothing of the program: run
#                                          `cmake --build build` first)
#
# Environment: REPS (default 5) repetitions of each timed command, the median is reported;
# QARI_BENCH_TMP the scratch folder; RESULT the file the table is written to (default
# build/compare-all.md); SKIP_IMPORT=1 leaves the import comparison out, IMPORT_RECORDS (default 2000)
# sets its size and IMPORT_RUNS (default 1) its runs.
# Times are wall clock and CPU (user + system): on a shared machine CPU time is the steadier one.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=$(cd "${1:-build/bin}" && pwd)
CLI="$BIN/qari-cli"
REPS=${REPS:-5}
RESULT=${RESULT:-build/compare-all.md}
for tool in md5sum gzip awk python3 c++ pkg-config /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done
for program in qari-cli qari bench_validation bench_export bench_backup bench_print bench_packer bench_gui_open; do
  [ -x "$BIN/$program" ] || { echo "missing $BIN/$program: build it first" >&2; exit 1; }
done
WORK=$(mktemp -d "${QARI_BENCH_TMP:-${TMPDIR:-/tmp}}/qari-all-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
START=$(date +%s)
ROWS=()
note() { echo "[$(( $(date +%s) - START ))s] $*" >&2; }
# row MEASURE FIGURE YARDSTICK VERDICT
row() { ROWS+=("| $1 | $2 | $3 | $4 |"); }

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
calc() { awk "BEGIN { printf \"%.${2:-2}f\", $1 }"; }

# timed CMD... : runs CMD REPS times; prints "wall cpu peakKB", each the median, in seconds and KB.
timed() {
  local w=() c=() m=()
  for _ in $(seq "$REPS"); do
    /usr/bin/time -f '%e %U %S %M' -o "$WORK/time.txt" "$@" >/dev/null 2>&1 || true
    read -r e u s k < <(tail -1 "$WORK/time.txt")
    w+=("$e"); c+=("$(calc "$u + $s" 3)"); m+=("$k")
  done
  echo "$(printf '%s\n' "${w[@]}" | median) $(printf '%s\n' "${c[@]}" | median) $(printf '%s\n' "${m[@]}" | median)"
}

# timed_fresh SEED CMD... : as timed, each run on a fresh copy of database folder SEED at $WORK/run;
# the output of the last run stays in $WORK/fresh.out.
timed_fresh() {
  local seed=$1; shift
  local w=() c=()
  for _ in $(seq "$REPS"); do
    rm -rf "$WORK/run"; cp -r "$seed" "$WORK/run"
    /usr/bin/time -f '%e %U %S' -o "$WORK/time.txt" "$@" >"$WORK/fresh.out" 2>/dev/null || true
    read -r e u s < <(tail -1 "$WORK/time.txt")
    w+=("$e"); c+=("$(calc "$u + $s" 3)")
  done
  echo "$(printf '%s\n' "${w[@]}" | median) $(printf '%s\n' "${c[@]}" | median)"
}

# gb NAME BIN ARGS... : a Google Benchmark program's results (JSON) into $WORK/NAME.json.
gb() {
  local name=$1; shift
  "$@" --benchmark_format=json --benchmark_report_aggregates_only=true >"$WORK/$name.json" 2>"$WORK/$name.err" \
    || { echo "$name failed:" >&2; tail -5 "$WORK/$name.err" >&2; exit 1; }
}
# gbm NAME BENCHMARK real|cpu : the median of a benchmark in milliseconds; BENCHMARK is its name with
# its arguments ("BM_X" or "BM_X/1"), whatever follows them (repetitions, real time) is matched.
gbm() {
  python3 - "$WORK/$1.json" "$2" "$3" <<'PY'
import json, sys
path, want, field = sys.argv[1:4]
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}
for b in json.load(open(path))["benchmarks"]:
    if b.get("aggregate_name") == "median" and (b["run_name"] == want or b["run_name"].startswith(want + "/")):
        print("%.3f" % (b["real_time" if field == "real" else "cpu_time"] * scale[b["time_unit"]]))
        break
else:
    print("nan")
PY
}
verdict() { awk -v a="$1" -v b="$2" 'BEGIN { print (a + 0 <= b + 0) ? "met" : "**not met**" }'; }

# --- The check -------------------------------------------------------------------------------------
note "check: bench_validation (one company; every company of 10,000)"
gb validation "$BIN/bench_validation"
filled=$(gbm validation BM_CheckFilledCompany real); filledCpu=$(gbm validation BM_CheckFilledCompany cpu)
empty=$(gbm validation BM_CheckEmptyCompany real); emptyCpu=$(gbm validation BM_CheckEmptyCompany cpu)
all=$(gbm validation BM_CheckAllCompanies/10000 real); allCpu=$(gbm validation BM_CheckAllCompanies/10000 cpu)
# On a shared machine the wall time waits for the processor: both verdicts are given, CPU first.
row "Check of one filled company (\`BM_CheckFilledCompany\`)" "$filled ms (CPU $filledCpu ms)" "target ≤ 0.2 ms; before 4.75 ms, then 0.495 ms, then 0.40 ms CPU" "CPU $(verdict "$filledCpu" 0.2), wall $(verdict "$filled" 0.2)"
row "Check of one empty company (\`BM_CheckEmptyCompany\`)" "$empty ms (CPU $emptyCpu ms)" "before 3.7 ms" "–"
row "Check of every company, 10,000 in the database (\`BM_CheckAllCompanies\`)" "$(calc "$all / 1000") s (CPU $(calc "$allCpu / 1000") s)" "target ≤ 10 s; before 37.5 s" "$(verdict "$all" 10000)"

note "check: qari-cli validate --all over 300 and 10,000 filled companies"
read -r sw sc _ <<< "$(timed "$CLI" --help)"
row "\`qari-cli\` start-up alone (\`--help\`), included in the rows below" "$sw s (CPU $sc s)" "–" "–"
for n in 300 10000; do
  "$BIN/bench_validation" --write-db="$WORK/filled$n" --companies=$n >/dev/null
  reps=$([ "$n" = 300 ] && echo "$REPS" || echo 3)
  read -r w c <<< "$(REPS=$reps timed_fresh "$WORK/filled$n" "$CLI" --db-dir "$WORK/run" validate --all)"
  lines=$(grep -c . "$WORK/fresh.out" || true)
  [ "$lines" = "$n" ] || { echo "validate --all printed $lines lines for $n companies" >&2; exit 1; }
  target=$([ "$n" = 300 ] && echo 0.4 || echo 2.5)
  before=$([ "$n" = 300 ] && echo "; before 1.23 s" || echo "")
  row "\`qari-cli validate --all\`, $n filled companies (start-up included)" "$w s (CPU $c s; $(calc "$w * 1000 / $n") ms each)" "target ≤ $target s$before" "CPU $(verdict "$c" "$target"), wall $(verdict "$w" "$target")"
  rm -rf "$WORK/filled$n"
done

# --- Digest and compression against the standard tools, 100 MB of text ----------------------------
note "package digest vs md5sum, archive compression vs gzip -6 (100 MB)"
data="$WORK/data"; mkdir -p "$data"
printf 'ANO=2024\nEMPRESA=12345678\n' > "$WORK/header.txt"
"$BIN/bench_packer" --write-data="$data/InfCad.json" --size-mb=100
"$CLI" package create --base "$data" --header-file "$WORK/header.txt" "$data/p.pck" InfCad.json >/dev/null
read -r ow oc _ <<< "$(timed "$CLI" package verify "$data/p.pck")"
read -r tw tc _ <<< "$(timed md5sum "$data/p.pck")"
row "Package digest, 100 MB (\`qari-cli package verify\`)" "$ow s (CPU $oc s)" "md5sum $tw s (CPU $tc s)" "$(calc "$ow / $tw")× wall, $(calc "$oc / $tc")× CPU"
read -r ow oc _ <<< "$(timed sh -c 'rm -f "$1"; exec "$2" archive create "$1" "$3"' sh "$data/a.dat" "$CLI" "$data/InfCad.json")"
read -r tw tc _ <<< "$(timed sh -c 'exec gzip -6 -c "$2" > "$1"' sh "$data/g.gz" "$data/InfCad.json")"
row "Archive compression, 100 MB (\`qari-cli archive create\`)" "$ow s (CPU $oc s), $(( $(stat -c %s "$data/a.dat") / 1024 )) KB" "gzip -6 $tw s (CPU $tc s), $(( $(stat -c %s "$data/g.gz") / 1024 )) KB" "$(calc "$ow / $tw")× wall, $(calc "$oc / $tc")× CPU"
rm -rf "$data"

# --- Export, backup, restore and printing: 10,000 companies against 1 -------------------------------
note "export, backup, restore, printing with 1 and 10,000 companies"
interleaved=(--benchmark_repetitions="$REPS" --benchmark_enable_random_interleaving=true)
gb export "$BIN/bench_export" "${interleaved[@]}"
gb backup "$BIN/bench_backup" "${interleaved[@]}"
gb print "$BIN/bench_print" --benchmark_filter=BM_PrintFilledQuestionnaire "${interleaved[@]}"
# The company dialog lists every company: with 10,000 it must open about as fast as with one.
gb dialog "$BIN/bench_gui_open" --benchmark_filter=BM_SelectionDialogList "${interleaved[@]}"
one=$(gbm dialog BM_SelectionDialogList/1 real); many=$(gbm dialog BM_SelectionDialogList/10000 real)
manyCpu=$(gbm dialog BM_SelectionDialogList/10000 cpu)
row "Company dialog with 10,000 companies (\`BM_SelectionDialogList\`)" "$many ms (CPU $manyCpu ms)" "target ≤ 15 ms; 1 company: $one ms; before 74.9 ms" "CPU $(verdict "$manyCpu" 15), wall $(verdict "$many" 15)"
for row in "export BM_ExportOneCompany Export of one company" "backup BM_BackupOneCompany Backup of one company" \
            "backup BM_RestoreOneCompany Restore of one company" "print BM_PrintFilledQuestionnaire Printing the filled questionnaire to PDF"; do
  read -r file name label <<< "$row"
  one=$(gbm "$file" "$name/1" real); many=$(gbm "$file" "$name/10000" real)
  oneCpu=$(gbm "$file" "$name/1" cpu); manyCpu=$(gbm "$file" "$name/10000" cpu)
  row "$label, 10,000 companies (\`$name\`)" "$many ms (CPU $manyCpu ms)" "1 company: $one ms (CPU $oneCpu ms)" "$(calc "$many / $one")× wall, $(calc "$manyCpu / $oneCpu")× CPU"
done

# --- Start-up of the program against a minimal Qt Widgets window -----------------------------------
note "start-up: qari against a minimal Qt Widgets window"
mkdir -p "$WORK/minimal"
cat > "$WORK/minimal/minimal.cpp" <<'EOF'
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.showMaximized();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
EOF
# shellcheck disable=SC2046
c++ -std=c++17 -O2 -fPIC "$WORK/minimal/minimal.cpp" -o "$WORK/minimal/minimal" $(pkg-config --cflags --libs Qt6Widgets)
"$CLI" --db-dir "$WORK/gui-db" init >/dev/null
export QT_QPA_PLATFORM=offscreen
"$BIN/qari" --no-splash --exit-after-show --db-dir "$WORK/gui-db" >/dev/null 2>&1 \
  || { echo "qari --exit-after-show failed" >&2; exit 1; }
read -r ow oc om <<< "$(timed "$BIN/qari" --no-splash --exit-after-show --db-dir "$WORK/gui-db")"
read -r tw tc tm <<< "$(timed "$WORK/minimal/minimal")"
row "Program start-up to its main window, CPU (\`qari --exit-after-show\`, off-screen)" "$oc s ($ow s wall)" "minimal Qt Widgets window: $tc s ($tw s wall)" "$(calc "$oc / $tc")× CPU"
row "Program start-up, peak memory" "$(( om / 1024 )) MB" "minimal Qt Widgets window: $(( tm / 1024 )) MB" "$(calc "$om / $tm")×"

# --- CSV import ------------------------------------------------------------------------------------
IMPORT_OUT=""
if [ "${SKIP_IMPORT:-0}" != 1 ] && [ -x bench/compare-import.sh ] && [ -x "$BIN/bench_import" ]; then
  note "CSV import: bench/compare-import.sh"
  # 2,000 questionnaires keep the whole script within 15 minutes; IMPORT_RECORDS=10000 for the full size.
  if IMPORT_OUT=$(RUNS=${IMPORT_RUNS:-1} RECORDS=${IMPORT_RECORDS:-2000} QARI_BENCH_TMP="$WORK" timeout 420 bench/compare-import.sh "$BIN" 2>&1); then
    row "CSV import (\`bench/compare-import.sh\`)" "see below" "floor: sqlite3 writing the same rows in one transaction; target ≤ 3 s for 10,000" "see below"
  else
    row "CSV import (\`bench/compare-import.sh\`)" "did not run to its end" "–" "–"
  fi
else
  row "CSV import" "not measured (bench_import or bench/compare-import.sh missing)" "–" "–"
fi

{
  echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores ($(uptime | sed 's/.*load average: /load /')), $REPS repetitions, medians; $(( $(date +%s) - START )) s in all."
  echo
  echo "| Measure | Figure | Yardstick | Ratio / target |"
  echo "|---|---|---|---|"
  printf '%s\n' "${ROWS[@]}"
  if [ -n "$IMPORT_OUT" ]; then
    echo
    echo "CSV import (bench/compare-import.sh, ours / the floor):"
    echo
    echo '```'
    echo "$IMPORT_OUT"
    echo '```'
  fi
} | tee "$RESULT"

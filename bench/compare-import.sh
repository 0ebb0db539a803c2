#!/usr/bin/env bash
# Times the CSV import (qari-cli import) of 10,000 questionnaires, each with three product lines, against
# the sqlite3 tool writing the same rows as plain INSERT statements into copies of the same database
# (empty, and already holding 10,000 companies): one transaction per record, and all of them in one
# transaction, the floor of writing those rows at all. Prints the ratios (ours / the floor; below 1 means
# we are faster) and the import's peak memory for two file sizes.
#   bench/compare-import.sh [BIN_DIR]      (default build/bin; needs qari-cli and bench_import built)
# RUNS (default 3) sets how many runs each figure takes its best from; RECORDS (default 10000) the
# number of questionnaires; QARI_BENCH_TMP the scratch folder. Both wall time and CPU time (user +
# system) are given: on a shared machine CPU time is the steadier one.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=$(cd "${1:-build/bin}" && pwd)
CLI="$BIN/qari-cli"
RUNS=${RUNS:-3}
RECORDS=${RECORDS:-10000}
for tool in sqlite3 awk; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done
WORK=$(mktemp -d "${QARI_BENCH_TMP:-${TMPDIR:-/tmp}}/qari-import-XXXXXX")
trap 'rm -rf "$WORK"' EXIT

"$BIN/bench_import" --write-csv="$WORK/q.csv" --records="$RECORDS"
"$BIN/bench_import" --write-sql="$WORK/q.sql" --csv="$WORK/q.csv"
"$CLI" --db-dir "$WORK/empty" init >/dev/null
# The program runs its database in WAL mode with synchronous=FULL; the tool gets the same file and the
# same durability, so that both pay the same disk flushes.
sqlite3 "$WORK/empty/DbQari.db" 'PRAGMA journal_mode=WAL;' >/dev/null
# The same database with 10,000 companies, their four rows as registration leaves them.
cp -r "$WORK/empty" "$WORK/full"
awk 'BEGIN { print "BEGIN;"; for (i = 0; i < 10000; i++) { e = sprintf("%08d", 10000000 + i * 7);
  printf "INSERT INTO InfCad (ANOPESQ,EMPRESA) VALUES (\x272024\x27,\x27%s\x27);\n", e;
  printf "INSERT INTO InfEco (ANOPESQ,EMPRESA) VALUES (\x272024\x27,\x27%s\x27);\n", e;
  printf "INSERT INTO InfAtv (ANOPESQ,EMPRESA) VALUES (\x272024\x27,\x27%s\x27);\n", e;
  printf "INSERT INTO InfReg (ANOPESQ,EMPRESA) VALUES (\x272024\x27,\x27%s\x27);\n", e }
  print "COMMIT;"; print "PRAGMA wal_checkpoint(TRUNCATE);" }' | sqlite3 "$WORK/full/DbQari.db" >/dev/null

# timed DB CMD... : "wall cpu" in seconds of CMD on a fresh copy of database DB, the best of RUNS runs.
timed() {
  local db=$1; shift
  local bw="" bc="" t r u s c
  for _ in $(seq "$RUNS"); do
    rm -rf "$WORK/run"; cp -r "$WORK/$db" "$WORK/run"
    t=$( { TIMEFORMAT='%R %U %S'; time "$@" >/dev/null 2>&1; } 2>&1 | tail -1 )
    read -r r u s <<< "$t"
    c=$(awk -v u="$u" -v s="$s" 'BEGIN { printf "%.3f", u + s }')
    bw=$(awk -v a="$bw" -v b="$r" 'BEGIN { print (a == "" || b < a) ? b : a }')
    bc=$(awk -v a="$bc" -v b="$c" 'BEGIN { print (a == "" || b < a) ? b : a }')
  done
  echo "$bw $bc"
}

ours() { "$CLI" --db-dir "$WORK/run" import "$WORK/q.csv" --log "$WORK/log.txt"; }
theirs() { { echo 'PRAGMA synchronous=FULL;'; cat "$WORK/q.sql"; } | sqlite3 "$WORK/run/DbQari.db"; }
# The floor: the same statements in a single transaction, one flush in all.
floor() { { echo 'PRAGMA synchronous=FULL;'; echo 'BEGIN;'; grep -v -x -e 'BEGIN;' -e 'COMMIT;' "$WORK/q.sql"; echo 'COMMIT;'; } | sqlite3 "$WORK/run/DbQari.db"; }

echo "$RECORDS questionnaires + $((RECORDS * 3)) product lines: csv $(stat -c %s "$WORK/q.csv") bytes, sql $(stat -c %s "$WORK/q.sql") bytes"
printf "%-32s %8s %8s %8s %8s %8s %8s %8s %8s\n" "database" "ours(s)" "tool(s)" "floor(s)" "ourCPU" "toolCPU" "floorCPU" "wall" "cpu"
for db in empty full; do
  read -r ow oc <<< "$(timed "$db" ours)"
  # The import must have written everything, or the figure means nothing.
  grep -q "Importação concluída com sucesso!" "$WORK/log.txt" || { echo "the import did not succeed" >&2; tail -3 "$WORK/log.txt" >&2; exit 1; }
  read -r tw tc <<< "$(timed "$db" theirs)"
  read -r fw fc <<< "$(timed "$db" floor)"
  label=$([ "$db" = empty ] && echo "empty database" || echo "10,000 companies already")
  awk -v l="$label" -v ow="$ow" -v oc="$oc" -v tw="$tw" -v tc="$tc" -v fw="$fw" -v fc="$fc" 'BEGIN {
    rw = fw > 0 ? ow / fw : 0; rc = fc > 0 ? oc / fc : 0
    printf "%-32s %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f %7.2fx %7.2fx\n", l, ow, tw, fw, oc, tc, fc, rw, rc }'
done

# Peak memory of the import for the whole file and for a quarter of it.
if [ -x /usr/bin/time ]; then
  head -n $(( $(wc -l < "$WORK/q.csv") / 4 )) "$WORK/q.csv" > "$WORK/quarter.csv"
  for f in quarter.csv q.csv; do
    rm -rf "$WORK/run"; cp -r "$WORK/empty" "$WORK/run"
    kb=$( { /usr/bin/time -f %M "$CLI" --db-dir "$WORK/run" import "$WORK/$f" --log "$WORK/log.txt" >/dev/null; } 2>&1 | tail -1 )
    echo "peak memory importing $f ($(stat -c %s "$WORK/$f") bytes): $((kb / 1024)) MB"
  done
fi

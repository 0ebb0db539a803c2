#!/usr/bin/env bash
# Times the delivery package and the backup archive against zip, md5sum and gzip on the same data,
# on this machine, and prints the ratios (ours / tool; below 1 means we are faster).
#   bench/compare-tools.sh [BIN_DIR]      (default build/bin; needs qari-cli and bench_packer built)
# RUNS (default 5) sets how many runs each figure takes its best from; QARI_BENCH_TMP the scratch folder.
# Both wall time and CPU time (user + system) are given: on a shared machine CPU time is the steadier one.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=$(cd "${1:-build/bin}" && pwd)
CLI="$BIN/qari-cli"
RUNS=${RUNS:-5}
for tool in zip md5sum gzip awk; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done
WORK=$(mktemp -d "${QARI_BENCH_TMP:-${TMPDIR:-/tmp}}/qari-compare-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
printf 'ANO=2024\nEMPRESA=12345678\n' > "$WORK/header.txt"

# best CMD... : prints "wall cpu" in seconds, each the minimum over RUNS runs.
best() {
  local bw="" bc="" t r u s c
  for _ in $(seq "$RUNS"); do
    t=$( { TIMEFORMAT='%R %U %S'; time "$@" >/dev/null 2>&1; } 2>&1 | tail -1 )
    read -r r u s <<< "$t"
    c=$(awk -v u="$u" -v s="$s" 'BEGIN { printf "%.3f", u + s }')
    bw=$(awk -v a="$bw" -v b="$r" 'BEGIN { print (a == "" || b < a) ? b : a }')
    bc=$(awk -v a="$bc" -v b="$c" 'BEGIN { print (a == "" || b < a) ? b : a }')
  done
  echo "$bw $bc"
}

row() { # label ours-cmd... -- tool-cmd...
  local label=$1; shift
  local ours=() tool=()
  while [ "$1" != "--" ]; do ours+=("$1"); shift; done
  shift
  tool=("$@")
  read -r ow oc <<< "$(best "${ours[@]}")"
  read -r tw tc <<< "$(best "${tool[@]}")"
  awk -v l="$label" -v ow="$ow" -v oc="$oc" -v tw="$tw" -v tc="$tc" 'BEGIN {
    rw = tw > 0 ? ow / tw : 0; rc = tc > 0 ? oc / tc : 0
    printf "%-40s %8.3f %8.3f %8.3f %8.3f %7.2fx %7.2fx\n", l, ow, tw, oc, tc, rw, rc }'
}

read -r sw sc <<< "$(best "$CLI" --help)"
echo "qari-cli start-up alone (--help): ${sw}s wall, ${sc}s CPU; it weighs on the 1 MB rows"
printf "%-40s %8s %8s %8s %8s %8s %8s\n" "comparison" "ours(s)" "tool(s)" "ourCPU" "toolCPU" "wall" "cpu"
for case_ in "1 text" "100 text" "100 noise"; do
  read -r size kind <<< "$case_"
  dir="$WORK/$size$kind"
  mkdir -p "$dir/out"
  if [ "$kind" = noise ]; then
    "$BIN/bench_packer" --write-data="$dir/InfCad.json" --size-mb="$size" --noise
  else
    "$BIN/bench_packer" --write-data="$dir/InfCad.json" --size-mb="$size"
  fi
  # Warm the page cache and make the package and the gzip file the other rows read.
  "$CLI" package create --base "$dir" --header-file "$WORK/header.txt" "$dir/p.pck" InfCad.json >/dev/null
  gzip -6 -c "$dir/InfCad.json" > "$dir/d.gz"

  if [ "$kind" = text ]; then
    row "pack ${size}MB (package create / zip -6)" \
      "$CLI" package create --base "$dir" --header-file "$WORK/header.txt" "$dir/p.pck" InfCad.json -- \
      sh -c 'rm -f "$1"; exec zip -q -6 -j "$1" "$2"' sh "$dir/z.zip" "$dir/InfCad.json"
  fi
  row "digest ${size}MB $kind (verify / md5sum)" "$CLI" package verify "$dir/p.pck" -- md5sum "$dir/p.pck"
  if [ "$kind" = text ]; then
    row "compress ${size}MB (archive create / gzip -6)" \
      sh -c 'rm -f "$1"; exec "$2" archive create "$1" "$3"' sh "$dir/a.dat" "$CLI" "$dir/InfCad.json" -- \
      sh -c 'exec gzip -6 -c "$2" > "$1"' sh "$dir/g.gz" "$dir/InfCad.json"
    row "extract ${size}MB (archive extract / gzip -d)" \
      "$CLI" archive extract "$dir/a.dat" "$dir/out" -- \
      sh -c 'exec gzip -d -c "$2" > "$1"' sh "$dir/out/g.json" "$dir/d.gz"
  fi
  echo "  sizes: data $(stat -c %s "$dir/InfCad.json")  package $(stat -c %s "$dir/p.pck")  gzip $(stat -c %s "$dir/d.gz")$( [ -f "$dir/a.dat" ] && echo "  archive $(stat -c %s "$dir/a.dat")")"
done

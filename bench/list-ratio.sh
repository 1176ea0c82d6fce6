#!/usr/bin/env bash
# Whole-process speed of the payroll list and the salary transfer run of a
# full department beside the iconv floor of the files they read.
#
# Writes the full department (1001 employees, closing day 20, May and June
# 2007 stamped; kotori-bench-fixtures --department), then measures
#   payroll:  kotori-data payroll DATAROOT 本店 2007 6 > /dev/null
#   transfer: kotori-data transfer DATAROOT 本店 2007 6 --date 0625 --fee-pattern 1 --bank-db bank.db OUT
#   floor:    iconv -f CP932 -t UTF-8 (every file of the data folder) > /dev/null
# and prints each command's figure, the floor's and their ratio.
#   bash bench/list-ratio.sh [RUNS]          medians of RUNS (default 31) pairs taking turns
#   bash bench/list-ratio.sh --instructions  instructions counted by valgrind's callgrind (steady under load)
# KOTORI_BUILD_DIR names the build folder (default: build); KOTORI_DATA_TOOL
# measures another kotori-data (an older build, say).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

source bench/timing.sh
bench_begin list-ratio 31 "$@"
"$fixtures_tool" --department "$work"
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

iconv_floor_of "$work/hnkotori"
payroll="'$data_tool' payroll '$work' 本店 2007 6 > /dev/null 2>&1"
transfer="'$data_tool' transfer '$work' 本店 2007 6 --date 0625 --fee-pattern 1 --bank-db '$work/bank.db' '$work/out.dat' > /dev/null 2>&1"
# Both must succeed, or the figures mean nothing.
sh -c "$payroll" || { echo "list-ratio: kotori-data payroll failed" >&2; exit 1; }
sh -c "$transfer" || { echo "list-ratio: kotori-data transfer failed" >&2; exit 1; }

echo "input: $bytes bytes in $(find "$work/hnkotori" -type f | wc -l) files"
if [[ $mode == instructions ]]; then
  f=$(instructions "$floor")
  printf "%-10s %14s %14s %8s\n" command "instructions M" "iconv M" ratio
  for name in payroll transfer; do
    c=$(instructions "${!name}")
    printf "%-10s %14s %14s %8s\n" "$name" "$c" "$f" "$(awk -v a="$c" -v b="$f" 'BEGIN { printf "%.2fx", a / b }')"
  done
  exit 0
fi
pair_heading
for name in payroll transfer; do
  pair_row "$name" "${!name}" "$floor"
done
pair_footer
echo "floor: iconv of every file of the data folder (goal: at most 1.5x)"

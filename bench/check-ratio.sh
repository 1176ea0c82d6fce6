#!/usr/bin/env bash
# Whole-process speed of `kotori-data check` on a shop's department beside
# the iconv floor of the files it reads.
#
# Writes a department of 10 employees with every month of 2007 stamped
# (kotori-bench-fixtures --shop), then measures
#   check:  kotori-data check DATAROOT > /dev/null
#   floor:  iconv -f CP932 -t UTF-8 (every file of the data folder) > /dev/null
# and prints the figures and their ratio. The check also reads the bank
# database the program would use (here the one it starts from).
#   bash bench/check-ratio.sh [RUNS]          medians of RUNS (default 31) pairs taking turns
#   bash bench/check-ratio.sh --instructions  instructions counted by valgrind's callgrind (steady under load)
# KOTORI_BUILD_DIR names the build folder (default: build); KOTORI_DATA_TOOL
# measures another kotori-data (an older build, say).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

source bench/timing.sh
bench_begin check-ratio 31 "$@"
"$fixtures_tool" --shop "$work"
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

iconv_floor_of "$work/hnkotori"
check="'$data_tool' check '$work/hnkotori' > /dev/null 2>&1"
sh -c "$check" || { echo "check-ratio: kotori-data check found damage" >&2; exit 1; }

echo "input: $bytes bytes in $(find "$work/hnkotori" -type f | wc -l) files"
if [[ $mode == instructions ]]; then
  instructions_heading
  instructions_row check "$check" "$floor"
  echo "instructions of one run of each, every process counted (goal: at most 1.5x)"
  exit 0
fi
pair_heading
pair_row check "$check" "$floor"
pair_footer
echo "floor: iconv of every file of the data folder (goal: at most 1.5x)"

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

mode=time
runs=31
if [[ ${1:-} == --instructions ]]; then mode=instructions; elif [[ -n ${1:-} ]]; then runs=$1; fi
build_dir=${KOTORI_BUILD_DIR:-build}
data_tool=${KOTORI_DATA_TOOL:-$build_dir/kotori-data}
fixtures_tool="$build_dir/bench/kotori-bench-fixtures"
for tool in "$data_tool" "$fixtures_tool"; do
  if [[ ! -x "$tool" ]]; then
    echo "check-ratio: $tool is missing; run bash scripts/build.sh first" >&2
    exit 1
  fi
done
command -v iconv >/dev/null || { echo "check-ratio: iconv is missing" >&2; exit 1; }
[[ $mode == time ]] || command -v valgrind >/dev/null || { echo "check-ratio: valgrind is missing" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kotori-check-ratio.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$fixtures_tool" --shop "$work"
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

source bench/timing.sh

inputs=$(find "$work/hnkotori" -type f | sort | sed "s/.*/'&'/" | tr '\n' ' ')
bytes=$(find "$work/hnkotori" -type f -printf '%s\n' | awk '{ n += $1 } END { print n }')
floor="iconv -f CP932 -t UTF-8 $inputs > /dev/null"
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

#!/usr/bin/env bash
# Whole-process speed of a store's years: the cash book of the last month
# (it carries the balance over every voucher month) and the sales analyses
# over the whole range, beside the iconv floor of the files each reads.
#
# Writes the store 駅前店 of 5 and of 20 years up to December 2026
# (kotori-bench-fixtures --store YEARS; 12 vouchers and 40 slips a day), then
# measures for each
#   cashbook: kotori-data cashbook DATAROOT 駅前店 2026 12 > /dev/null
#   menu:     kotori-data analysis menu DATAROOT 駅前店 FIRST-01-01 2026-12-31 > /dev/null
#   traffic:  kotori-data analysis traffic DATAROOT 駅前店 FIRST-01-01 2026-12-31 > /dev/null
# against iconv -f CP932 -t UTF-8 of the voucher files (cashbook), the
# daily-report files (menu) and those and the hourly-sales files (traffic),
# and prints each figure, its floor's, their ratio and the 20-year time over
# the 5-year time.
#   bash bench/store-ratio.sh [RUNS]          best and median of RUNS (default 20) taking turns
# KOTORI_BUILD_DIR names the build folder (default: build); KOTORI_DATA_TOOL
# measures another kotori-data (an older build, say).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

runs=${1:-20}
build_dir=${KOTORI_BUILD_DIR:-build}
data_tool=${KOTORI_DATA_TOOL:-$build_dir/kotori-data}
fixtures_tool="$build_dir/bench/kotori-bench-fixtures"
for tool in "$data_tool" "$fixtures_tool"; do
  if [[ ! -x "$tool" ]]; then
    echo "store-ratio: $tool is missing; run bash scripts/build.sh first" >&2
    exit 1
  fi
done
command -v iconv >/dev/null || { echo "store-ratio: iconv is missing" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kotori-store-ratio.XXXXXX")
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

source bench/timing.sh

quoted() { find "$1" -maxdepth 1 -type f -regex "$2" | sort | sed "s/.*/'&'/" | tr '\n' ' '; }

declare -A best
printf "%-16s %10s %10s %10s %10s %8s\n" command "ms" "(median)" "iconv ms" "(median)" ratio
for years in 5 20; do
  root="$work/y$years"
  "$fixtures_tool" --store "$years" "$root"
  store="$root/hnkotori/駅前店"
  first=$((2026 - years + 1))
  vouchers=$(quoted "$store" '.*/[0-9][0-9]*u\.dat')
  reports=$(quoted "$store" '.*/[0-9][0-9]*\.dat')
  hourly=$(quoted "$store" '.*/[0-9][0-9]*\.vbdat')
  cashbook="'$data_tool' cashbook '$root' 駅前店 2026 12 > /dev/null 2>&1"
  menu="'$data_tool' analysis menu '$root' 駅前店 $first-01-01 2026-12-31 > /dev/null 2>&1"
  traffic="'$data_tool' analysis traffic '$root' 駅前店 $first-01-01 2026-12-31 > /dev/null 2>&1"
  declare -A floors=(
    [cashbook]="iconv -f CP932 -t UTF-8 $vouchers > /dev/null"
    [menu]="iconv -f CP932 -t UTF-8 $reports > /dev/null"
    [traffic]="iconv -f CP932 -t UTF-8 $reports $hourly > /dev/null")
  for name in cashbook menu traffic; do
    sh -c "${!name}" || { echo "store-ratio: kotori-data $name failed" >&2; exit 1; }
    read -r eb em fb fm < <(time_pair "${!name}" "${floors[$name]}")
    best[$name$years]=$eb
    printf "%-16s %10s %10s %10s %10s %8s\n" "$name ${years}y" "$eb" "($em)" "$fb" "($fm)" \
      "$(awk -v a="$eb" -v b="$fb" 'BEGIN { printf "%.2fx", a / b }')"
  done
done
for name in cashbook menu traffic; do
  echo "$name: 20 years take $(awk -v a="${best[${name}20]}" -v b="${best[${name}5]}" 'BEGIN { printf "%.2fx", a / b }') of 5 years (goal: at most 4.6x)"
done
echo "ratio: best time / best iconv time (goal for the 20-year cash book: at most 2x)"

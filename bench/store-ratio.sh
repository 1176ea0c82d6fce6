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
# and then each 20-year command against the same command on 5 years.
#   bash bench/store-ratio.sh [RUNS]          medians of RUNS (default 21) pairs taking turns
#   bash bench/store-ratio.sh --instructions  instructions counted by valgrind's callgrind (steady under load)
# KOTORI_BUILD_DIR names the build folder (default: build); KOTORI_DATA_TOOL
# measures another kotori-data (an older build, say).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

source bench/timing.sh
bench_begin store-ratio 21 "$@"
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

quoted() { find "$1" -maxdepth 1 -type f -regex "$2" | sort | sed "s/.*/'&'/" | tr '\n' ' '; }

declare -A commands floors
for years in 5 20; do
  root="$work/y$years"
  "$fixtures_tool" --store "$years" "$root"
  store="$root/hnkotori/駅前店"
  first=$((2026 - years + 1))
  vouchers=$(quoted "$store" '.*/[0-9][0-9]*u\.dat')
  reports=$(quoted "$store" '.*/[0-9][0-9]*\.dat')
  hourly=$(quoted "$store" '.*/[0-9][0-9]*\.vbdat')
  commands[cashbook$years]="'$data_tool' cashbook '$root' 駅前店 2026 12 > /dev/null 2>&1"
  commands[menu$years]="'$data_tool' analysis menu '$root' 駅前店 $first-01-01 2026-12-31 > /dev/null 2>&1"
  commands[traffic$years]="'$data_tool' analysis traffic '$root' 駅前店 $first-01-01 2026-12-31 > /dev/null 2>&1"
  floors[cashbook$years]="iconv -f CP932 -t UTF-8 $vouchers > /dev/null"
  floors[menu$years]="iconv -f CP932 -t UTF-8 $reports > /dev/null"
  floors[traffic$years]="iconv -f CP932 -t UTF-8 $reports $hourly > /dev/null"
  for name in cashbook menu traffic; do
    sh -c "${commands[$name$years]}" || { echo "store-ratio: kotori-data $name failed" >&2; exit 1; }
  done
done

if [[ $mode == instructions ]]; then
  echo "against iconv of the files each reads:"
  instructions_heading
  declare -A counts
  for years in 5 20; do
    for name in cashbook menu traffic; do
      c=$(instructions "${commands[$name$years]}")
      f=$(instructions "${floors[$name$years]}")
      counts[$name$years]=$c
      printf "%-18s %14s %14s %8s\n" "$name ${years}y" "$c" "$f" "$(awk -v a="$c" -v b="$f" 'BEGIN { printf "%.2fx", a / b }')"
    done
  done
  echo "20 years against 5 years:"
  for name in cashbook menu traffic; do
    printf "%-18s %14s %14s %8s\n" "$name 20y/5y" "${counts[${name}20]}" "${counts[${name}5]}" \
      "$(awk -v a="${counts[${name}20]}" -v b="${counts[${name}5]}" 'BEGIN { printf "%.2fx", a / b }')"
  done
  echo "instructions of one run of each, every process counted (goals: the 20-year cash book at most 2x its floor, 20 years at most 4.6x 5 years)"
  exit 0
fi

echo "against iconv of the files each reads:"
pair_heading
for years in 5 20; do
  for name in cashbook menu traffic; do
    pair_row "$name ${years}y" "${commands[$name$years]}" "${floors[$name$years]}"
  done
done
echo "20 years against 5 years (the 5-year run is the floor):"
pair_heading
for name in cashbook menu traffic; do
  pair_row "$name 20y/5y" "${commands[${name}20]}" "${commands[${name}5]}"
done
pair_footer
echo "goals: the 20-year cash book at most 2x its floor, 20 years at most 4.6x 5 years"

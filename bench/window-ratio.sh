#!/usr/bin/env bash
# Whole-process speed of opening 売れ筋メニュー and 集客状況 beside the floor
# of a window's start: a process that opens an empty window.
#
# Writes the store 駅前店 of 1, 5, 10 and 20 years (kotori-bench-fixtures
# --store YEARS), then measures on each
#   menu:    kotori-bench-window menu FOLDER      (the window shown and painted once)
#   traffic: kotori-bench-window traffic FOLDER
#   floor:   kotori-bench-window empty FOLDER     (an empty window shown and painted)
# and prints each figure, the floor's and their ratio.
#   bash bench/window-ratio.sh [RUNS]          medians of RUNS (default 21) pairs taking turns
#   bash bench/window-ratio.sh --instructions  instructions counted by valgrind's callgrind (steady under load)
# KOTORI_BUILD_DIR names the build folder (default: build); KOTORI_WINDOW_YEARS
# the store's sizes (default: 1 5 10 20).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

mode=time
runs=21
if [[ ${1:-} == --instructions ]]; then mode=instructions; elif [[ -n ${1:-} ]]; then runs=$1; fi
build_dir=${KOTORI_BUILD_DIR:-build}
sizes=${KOTORI_WINDOW_YEARS:-1 5 10 20}
window_tool="$build_dir/bench/kotori-bench-window"
fixtures_tool="$build_dir/bench/kotori-bench-fixtures"
for tool in "$window_tool" "$fixtures_tool"; do
  if [[ ! -x "$tool" ]]; then
    echo "window-ratio: $tool is missing; run bash scripts/build.sh first" >&2
    exit 1
  fi
done
[[ $mode == time ]] || command -v valgrind >/dev/null || { echo "window-ratio: valgrind is missing" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kotori-window-ratio.XXXXXX")
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

source bench/timing.sh

if [[ $mode == instructions ]]; then instructions_heading; else pair_heading; fi
for years in $sizes; do
  root="$work/y$years"
  "$fixtures_tool" --store "$years" "$root"
  floor="'$window_tool' empty '$root' > /dev/null 2>&1"
  for name in menu traffic; do
    command="'$window_tool' $name '$root' > /dev/null 2>&1"
    sh -c "$command" || { echo "window-ratio: the $name window did not open cleanly" >&2; exit 1; }
    if [[ $mode == instructions ]]; then
      instructions_row "$name ${years}y" "$command" "$floor"
    else
      pair_row "$name ${years}y" "$command" "$floor"
    fi
  done
done
if [[ $mode == instructions ]]; then
  echo "instructions of one run of each, every process counted; floor: an empty window (goal: at most 3x)"
else
  pair_footer
  echo "floor: an empty window (goal: at most 3x)"
fi

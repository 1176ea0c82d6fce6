#!/usr/bin/env bash
# Whole-process speed of opening 売れ筋メニュー and 集客状況 beside the floor
# of a window's start: a process that opens an empty window.
#
# Writes the store 駅前店 of 5 years (kotori-bench-fixtures --store 5), then
# measures
#   menu:    kotori-bench-window menu FOLDER      (the window shown and painted once)
#   traffic: kotori-bench-window traffic FOLDER
#   floor:   kotori-bench-window empty FOLDER     (an empty window shown and painted)
# and prints each figure, the floor's and their ratio.
#   bash bench/window-ratio.sh [RUNS]   best and median of RUNS (default 20) taking turns
# KOTORI_BUILD_DIR names the build folder (default: build).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

runs=${1:-20}
build_dir=${KOTORI_BUILD_DIR:-build}
window_tool="$build_dir/bench/kotori-bench-window"
fixtures_tool="$build_dir/bench/kotori-bench-fixtures"
for tool in "$window_tool" "$fixtures_tool"; do
  if [[ ! -x "$tool" ]]; then
    echo "window-ratio: $tool is missing; run bash scripts/build.sh first" >&2
    exit 1
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/kotori-window-ratio.XXXXXX")
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
"$fixtures_tool" --store 5 "$work"

source bench/timing.sh

floor="'$window_tool' empty '$work' > /dev/null 2>&1"
printf "%-10s %10s %10s %10s %10s %8s\n" window "ms" "(median)" "floor ms" "(median)" ratio
for name in menu traffic; do
  command="'$window_tool' $name '$work' > /dev/null 2>&1"
  sh -c "$command" || { echo "window-ratio: the $name window did not open cleanly" >&2; exit 1; }
  read -r eb em fb fm < <(time_pair "$command" "$floor")
  printf "%-10s %10s %10s %10s %10s %8s\n" "$name" "$eb" "($em)" "$fb" "($fm)" \
    "$(awk -v a="$eb" -v b="$fb" 'BEGIN { printf "%.2fx", a / b }')"
done
echo "ratio: best time / best time of an empty window (goal: at most 3x)"

#!/usr/bin/env bash
# Whole-process speed of the record-text engine beside the iconv floor.
#
# Writes a 1001-employee meibo.dat and a 1001-row attendance month with the
# program's own writer (kotori-bench-fixtures), then times, as whole
# processes started the same way,
#   engine: kotori-data roundtrip KIND FILE OUT   (read, write, compare)
#   floor:  iconv -f CP932 -t UTF-8 FILE | iconv -f UTF-8 -t CP932 > OUT
# and prints the best and the median time of each and their ratios.
#   bash bench/roundtrip-ratio.sh [RUNS]       (default 30 runs each)
# KOTORI_BUILD_DIR names the build folder (default: build); it must hold
# kotori-data and bench/kotori-bench-fixtures (bash scripts/build.sh).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

runs=${1:-30}
build_dir=${KOTORI_BUILD_DIR:-build}
data_tool="$build_dir/kotori-data"
fixtures_tool="$build_dir/bench/kotori-bench-fixtures"
for tool in "$data_tool" "$fixtures_tool"; do
  if [[ ! -x "$tool" ]]; then
    echo "roundtrip-ratio: $tool is missing; run bash scripts/build.sh first" >&2
    exit 1
  fi
done
command -v iconv >/dev/null || { echo "roundtrip-ratio: iconv is missing" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kotori-ratio.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$fixtures_tool" "$work"
export QT_QPA_PLATFORM=offscreen

# Prints "best median" in milliseconds of running the command RUNS times
# (after two warm-up runs).
time_runs() {
  local cmd=$1 i t0 t1
  local -a ms=()
  for ((i = 0; i < 2; ++i)); do sh -c "$cmd"; done
  for ((i = 0; i < runs; ++i)); do
    t0=$(date +%s%N)
    sh -c "$cmd"
    t1=$(date +%s%N)
    ms+=("$(( (t1 - t0) / 1000 ))")
  done
  printf '%s\n' "${ms[@]}" | sort -n |
    awk '{ v[NR] = $1 } END { printf "%.2f %.2f\n", v[1] / 1000, v[int((NR + 1) / 2)] / 1000 }'
}

printf '%-14s %9s %10s %12s %10s %11s %10s\n' file bytes "engine ms" "(median)" "iconv ms" "(median)" ratio
for entry in meibo:meibo.dat sif:sif20076.dat; do
  kind=${entry%%:*}
  file="$work/${entry#*:}"
  # The engine's round trip must give the same bytes, or the timing means nothing.
  "$data_tool" roundtrip "$kind" "$file" "$work/again.dat"
  read -r eb em < <(time_runs "'$data_tool' roundtrip $kind '$file' '$work/again.dat'")
  read -r fb fm < <(time_runs "iconv -f CP932 -t UTF-8 '$file' | iconv -f UTF-8 -t CP932 > '$work/iconv.dat'")
  cmp -s "$file" "$work/iconv.dat" || { echo "roundtrip-ratio: iconv did not give the same bytes" >&2; exit 1; }
  printf '%-14s %9d %10s %12s %10s %11s %10s\n' "${entry#*:}" "$(stat -c %s "$file")" "$eb" "($em)" "$fb" "($fm)" \
    "$(awk -v a="$eb" -v b="$fb" 'BEGIN { printf "%.2fx", a / b }')"
done
echo "ratio: best engine time / best iconv time (goal: at most 1.5x)"

#!/usr/bin/env bash
# Whole-process speed of the record-text engine beside the iconv floor.
#
# Writes a 1001-employee meibo.dat and a 1001-row attendance month with the
# program's own writer (kotori-bench-fixtures), then times, as whole
# processes started the same way,
#   engine: kotori-data roundtrip KIND FILE OUT   (read, write, compare)
#   floor:  iconv -f CP932 -t UTF-8 FILE > TEXT && iconv -f UTF-8 -t CP932 TEXT > OUT
# (each through sh -c, taking turns) and prints the medians of each and of
# their ratios pair by pair. The floor runs its two conversions one after the
# other: a pipe between them costs more here than the second process.
#   bash bench/roundtrip-ratio.sh [RUNS]          medians of RUNS (default 31) pairs taking turns
#   bash bench/roundtrip-ratio.sh --instructions  instructions counted by valgrind's callgrind (steady under load)
# KOTORI_BUILD_DIR names the build folder (default: build); it must hold
# kotori-data and bench/kotori-bench-fixtures (bash scripts/build.sh);
# KOTORI_DATA_TOOL times another kotori-data (an older build, say).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

source bench/timing.sh
bench_begin roundtrip-ratio 31 "$@"
"$fixtures_tool" "$work"
export QT_QPA_PLATFORM=offscreen

if [[ $mode == instructions ]]; then instructions_heading; else pair_heading; fi
for entry in meibo:meibo.dat sif:sif20076.dat; do
  kind=${entry%%:*}
  file="$work/${entry#*:}"
  # The engine's round trip must give the same bytes, or the timing means nothing.
  "$data_tool" roundtrip "$kind" "$file" "$work/again.dat"
  floor="iconv -f CP932 -t UTF-8 '$file' > '$work/utf8.txt' && iconv -f UTF-8 -t CP932 '$work/utf8.txt' > '$work/iconv.dat'"
  sh -c "$floor"
  cmp -s "$file" "$work/iconv.dat" || { echo "roundtrip-ratio: iconv did not give the same bytes" >&2; exit 1; }
  name="${entry#*:} $(stat -c %s "$file")"
  command="'$data_tool' roundtrip $kind '$file' '$work/again.dat'"
  if [[ $mode == instructions ]]; then
    instructions_row "$name" "$command" "$floor"
  else
    pair_row "$name" "$command" "$floor"
  fi
done
if [[ $mode == instructions ]]; then echo "instructions of one run of each, every process counted"; else pair_footer; fi
echo "floor: iconv decoding and encoding the file again (goal: at most 1.5x)"

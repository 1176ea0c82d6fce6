# Shared by the whole-process ratio scripts (sourced): timing a command
# against its floor, taking turns, and counting their instructions.
#
# Every figure is a median over $runs interleaved pairs (the command, then
# its floor, again and again, after two warm-up pairs): the CPU time (user
# and system, of every process the command starts) and the wall time of
# each, and the ratio command / floor of each pair, whose median is the
# ratio printed. Pairs taken together meet the same load; a median is not
# the luck of one quiet moment.

# The start every ratio script shares: $1 the script's name, $2 its default
# number of pairs, then the script's own argument ([RUNS] or
# --instructions). Sets mode, runs, build_dir, data_tool and fixtures_tool
# (KOTORI_BUILD_DIR, KOTORI_DATA_TOOL), checks that the tools are there,
# and makes work, a scratch folder removed when the script ends.
bench_begin() {
  local name=$1 tool
  mode=time
  runs=$2
  if [[ ${3:-} == --instructions ]]; then mode=instructions; elif [[ -n ${3:-} ]]; then runs=$3; fi
  build_dir=${KOTORI_BUILD_DIR:-build}
  data_tool=${KOTORI_DATA_TOOL:-$build_dir/kotori-data}
  fixtures_tool="$build_dir/bench/kotori-bench-fixtures"
  for tool in "$data_tool" "$fixtures_tool"; do
    if [[ ! -x "$tool" ]]; then
      echo "$name: $tool is missing; run bash scripts/build.sh first" >&2
      exit 1
    fi
  done
  command -v iconv >/dev/null || { echo "$name: iconv is missing" >&2; exit 1; }
  [[ $mode == time ]] || command -v valgrind >/dev/null || { echo "$name: valgrind is missing" >&2; exit 1; }
  work=$(mktemp -d "${TMPDIR:-/tmp}/kotori-$name.XXXXXX")
  trap 'rm -rf "$work"' EXIT
}

# The floor of every file below the folder $1: sets inputs (the files,
# quoted), bytes (their size) and floor (iconv of them all, CP932 to UTF-8).
iconv_floor_of() {
  inputs=$(find "$1" -type f | sort | sed "s/.*/'&'/" | tr '\n' ' ')
  bytes=$(find "$1" -type f -printf '%s\n' | awk '{ n += $1 } END { print n }')
  floor="iconv -f CP932 -t UTF-8 $inputs > /dev/null"
}

# One run of the shell command $1: "wall_ms cpu_ms".
run_once() {
  local TIMEFORMAT='%3R %3U %3S' t
  t=$( { time sh -c "$1" >/dev/null 2>&1; } 2>&1 | tail -n 1 )
  awk -v t="$t" 'BEGIN { split(t, f, " "); printf "%.3f %.3f\n", f[1] * 1000, (f[2] + f[3]) * 1000 }'
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m }'; }
median_ratio() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.2fx", m }'; }

# Runs the two commands $runs times each, taking turns; prints
# "cpu_a cpu_b cpu_ratio wall_a wall_b wall_ratio", medians, in milliseconds
# (the ratios as 1.23x).
time_pair() {
  local a=$1 b=$2 i wa ca wb cb
  local -a cpa=() cpb=() cpr=() wla=() wlb=() wlr=()
  for ((i = 0; i < 2; ++i)); do sh -c "$a" >/dev/null 2>&1; sh -c "$b" >/dev/null 2>&1; done
  for ((i = 0; i < runs; ++i)); do
    read -r wa ca < <(run_once "$a")
    read -r wb cb < <(run_once "$b")
    cpa+=("$ca"); cpb+=("$cb"); wla+=("$wa"); wlb+=("$wb")
    cpr+=("$(awk -v a="$ca" -v b="$cb" 'BEGIN { printf "%.4f", (b > 0 ? a / b : 0) }')")
    wlr+=("$(awk -v a="$wa" -v b="$wb" 'BEGIN { printf "%.4f", (b > 0 ? a / b : 0) }')")
  done
  echo "$(median "${cpa[@]}") $(median "${cpb[@]}") $(median_ratio "${cpr[@]}")" \
       "$(median "${wla[@]}") $(median "${wlb[@]}") $(median_ratio "${wlr[@]}")"
}

# The heading and one row of time_pair's figures for the command named $1.
pair_heading() {
  printf "%-18s %9s %9s %7s   %9s %9s %7s\n" "" "cpu ms" "floor" ratio "wall ms" "floor" ratio
}
pair_row() {
  local name=$1 ca cb cr wa wb wr
  read -r ca cb cr wa wb wr < <(time_pair "$2" "$3")
  printf "%-18s %9s %9s %7s   %9s %9s %7s\n" "$name" "$ca" "$cb" "$cr" "$wa" "$wb" "$wr"
}
pair_footer() {
  echo "medians of $runs runs of each command taking turns with its floor; ratio: the median of the ratios of the pairs"
}

# The instructions (in millions) a command runs, every process it starts
# included, as valgrind's callgrind counts them: steady on a loaded machine.
instructions() {
  local out
  out=$(mktemp "${TMPDIR:-/tmp}/kotori-callgrind.XXXXXX")
  valgrind --tool=callgrind --trace-children=yes --callgrind-out-file="$out.%p" sh -c "$1" >/dev/null 2>&1
  cat "$out".* | awk '/^summary:/ { n += $2 } END { printf "%.1f", n / 1e6 }'
  rm -f "$out" "$out".*
}

# The heading and one row of instruction counts: the command named $1, its
# floor, their ratio.
instructions_heading() { printf "%-18s %14s %14s %8s\n" "" "instructions M" "floor M" ratio; }
instructions_row() {
  local c f
  c=$(instructions "$2")
  f=$(instructions "$3")
  printf "%-18s %14s %14s %8s\n" "$1" "$c" "$f" "$(awk -v a="$c" -v b="$f" 'BEGIN { printf "%.2fx", a / b }')"
}

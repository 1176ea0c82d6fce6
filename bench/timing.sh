# Shared by the whole-process ratio scripts (sourced): timing two commands
# taking turns, and counting their instructions.

now_us() { local t=${EPOCHREALTIME/[.,]/}; echo "$t"; }

# Runs the two commands $runs times each, taking turns so that both meet the
# same load, after two warm-up rounds; prints "best median best median" in
# milliseconds (first command, then second).
time_pair() {
  local a=$1 b=$2 i t0 t1 t2
  local -a ta=() tb=()
  for ((i = 0; i < 2; ++i)); do sh -c "$a"; sh -c "$b"; done
  for ((i = 0; i < runs; ++i)); do
    t0=$(now_us); sh -c "$a"; t1=$(now_us); sh -c "$b"; t2=$(now_us)
    ta+=("$((t1 - t0))"); tb+=("$((t2 - t1))")
  done
  stats() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { printf "%.1f %.1f", v[1] / 1000, v[int((NR + 1) / 2)] / 1000 }'; }
  echo "$(stats "${ta[@]}") $(stats "${tb[@]}")"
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

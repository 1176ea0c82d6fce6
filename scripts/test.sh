#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless, twice: in
# the build folder, and in a second build folder (build-asan) where the
# program and the tests are built with AddressSanitizer and
# UndefinedBehaviorSanitizer (Debug, no benchmarks), so a memory error, a
# leak in our code or undefined behaviour fails a test. Each run gets a fresh
# temporary base folder (KOTORI_BASE) and settings and data folders, so the
# tests never touch the user's data or settings. Exits non-zero when either
# run fails.
# KOTORI_BUILD_DIR and KOTORI_ASAN_BUILD_DIR name other build folders;
# KOTORI_PLAIN_ONLY=1 runs only the first build's tests (a quick check while
# working; the full command is the one that counts).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_dir=${KOTORI_BUILD_DIR:-build}
asan_dir=${KOTORI_ASAN_BUILD_DIR:-build-asan}

bash scripts/setup.sh

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kotori-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# run_tests DIR NAME [ctest args]: every test of DIR in its own scratch folders.
run_tests() {
  local dir=$1 name=$2
  shift 2
  mkdir -p "$scratch/$name/base" "$scratch/$name/config" "$scratch/$name/data"
  local ctest_cmd=(env KOTORI_BASE="$scratch/$name/base" XDG_CONFIG_HOME="$scratch/$name/config"
                   XDG_DATA_HOME="$scratch/$name/data" QT_QPA_PLATFORM=offscreen
                   ctest --test-dir "$dir" --output-on-failure --timeout 1800 -j"$(nproc)" "$@")
  echo "test: running the tests in $dir"
  if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    xvfb-run -a "${ctest_cmd[@]}"
  else
    "${ctest_cmd[@]}"
  fi
}

status=0
KOTORI_BUILD_DIR=$build_dir bash scripts/build.sh
run_tests "$build_dir" plain || status=$?
if [[ "${KOTORI_PLAIN_ONLY:-0}" == 1 ]]; then
  exit "$status"
fi

# The sanitizer build: configured once, then built like the other.
asan_args=()
if ! grep -q '^KOTORI_SANITIZERS:BOOL=ON$' "$asan_dir/CMakeCache.txt" 2>/dev/null; then
  asan_args=(-DCMAKE_BUILD_TYPE=Debug -DKOTORI_SANITIZERS=ON -DKOTORI_BUILD_BENCH=OFF)
fi
KOTORI_BUILD_DIR=$asan_dir bash scripts/build.sh "${asan_args[@]}"
# The build's own test (label "build") makes a plain build of its own: once is enough.
run_tests "$asan_dir" asan --label-exclude build || { s=$?; ((status)) || status=$s; }
exit "$status"

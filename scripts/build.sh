#!/usr/bin/env bash
# Configures (when needed) and builds ことり帳 into ./build with Ninja,
# RelWithDebInfo, on all cores. Extra arguments go to cmake and force a new
# configure step:  bash scripts/build.sh -DKOTORI_BUILD_BENCH=OFF
# KOTORI_BUILD_DIR names another build folder (default: build). ccache is used
# when it is installed (unless CMAKE_CXX_COMPILER_LAUNCHER names another).
# KOTORI_BUILD_TARGETS names the targets to build, blank-separated (default:
# everything, the tests and benchmarks included).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_dir=${KOTORI_BUILD_DIR:-build}

if [[ -f "$build_dir/CMakeCache.txt" ]] &&
   ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$build_dir/CMakeCache.txt"; then
  echo "build: $build_dir was configured with another generator; remove it and run again" >&2
  exit 1
fi

launcher=()
if [[ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]] && command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

if [[ ! -f "$build_dir/build.ninja" || $# -gt 0 ]]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
fi
targets=()
for t in ${KOTORI_BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build_dir" --parallel "$(nproc)" "${targets[@]}"

#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless. The tests
# get a fresh temporary base folder (KOTORI_BASE) and settings folder, so they
# never touch the user's data or settings. Exits with ctest's status.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/setup.sh
bash scripts/build.sh

build_dir=${KOTORI_BUILD_DIR:-build}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kotori-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/base" "$scratch/config"
export KOTORI_BASE="$scratch/base"
export XDG_CONFIG_HOME="$scratch/config"
export QT_QPA_PLATFORM=offscreen

ctest_cmd=(ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)")
status=0
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  xvfb-run -a "${ctest_cmd[@]}" || status=$?
else
  "${ctest_cmd[@]}" || status=$?
fi
exit "$status"

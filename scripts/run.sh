#!/usr/bin/env bash
# Installs what is missing, builds the program (kotori and kotori-data, not
# the tests and benchmarks: scripts/test.sh builds those), and starts ことり帳
# on its default data folder (~/hnkotori, unless KOTORI_BASE or the setting
# Settings/DataBase names another base; an existing folder is used as it is).
# Arguments go to the program.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/setup.sh
echo "run: building the program (kotori, kotori-data)"
KOTORI_BUILD_TARGETS="kotori kotori-data" bash scripts/build.sh

program="${KOTORI_BUILD_DIR:-build}/kotori"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "run: no display (DISPLAY and WAYLAND_DISPLAY are not set): ことり帳 starts under xvfb-run," \
       "on a virtual screen, so its window cannot be seen. Press Ctrl+C to stop it."
  exec xvfb-run -a "$program" "$@"
fi
exec "$program" "$@"

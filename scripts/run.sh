#!/usr/bin/env bash
# Installs what is missing, builds, and starts ことり帳 on its default data
# folder (~/hnkotori, unless KOTORI_BASE or the setting Settings/DataBase
# names another base). Arguments go to the program.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/setup.sh
bash scripts/build.sh

program="${KOTORI_BUILD_DIR:-build}/kotori"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "run: no DISPLAY or WAYLAND_DISPLAY; starting under xvfb-run -a (the window is not visible)"
  exec xvfb-run -a "$program" "$@"
fi
exec "$program" "$@"

#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tessel-Harbor with administrator rights.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
"$here/scripts/build.sh" --target tessel-harbor
app="${BUILD_DIR:-$here/build}/app/tessel-harbor"
if [ "$(id -u)" -eq 0 ]; then
    exec "$app"
fi
# The program runs elevated only; sudo keeps the user's display so the window opens on it.
exec sudo --preserve-env=DISPLAY,XAUTHORITY,WAYLAND_DISPLAY,XDG_RUNTIME_DIR,LANG,LANGUAGE "$app"

#!/usr/bin/env bash
# Takes docs/screenshot.png: the main window on a virtual X display (Xvfb), captured with
# ImageMagick's import. Runs as root, like the program; uses a throw-away HOME so no real settings
# are read or written.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
out=${1:-$here/docs/screenshot.png}

[ "$(id -u)" -eq 0 ] || { echo "run as root: the program starts only with administrator rights" >&2; exit 1; }
"$here/scripts/deps.sh"
"$here/scripts/build.sh" --target tessel-harbor
app=$build/app/tessel-harbor

work=$(mktemp -d)
xvfb_pid='' app_pid=''
cleanup() {
    [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# -displayfd writes the display number once the server takes clients.
Xvfb -displayfd 3 -screen 0 1024x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

mkdir -p "$work/home/.config"
env -u SUDO_UID -u SUDO_USER -u PKEXEC_UID -u WAYLAND_DISPLAY \
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" TMPDIR="$work" QT_QPA_PLATFORM=xcb \
    LANG=C.UTF-8 LANGUAGE= LC_ALL=C.UTF-8 "$app" 2>"$work/app.log" &
app_pid=$!

# The program's main window is its largest top-level window (WM_CLASS instance "tessel-harbor").
window=''
for _ in $(seq 200); do
    window=$(xwininfo -root -children 2>/dev/null |
        awk '/\("tessel-harbor" / { split($0, g, /[ +]/); for (i in g) if (g[i] ~ /^[0-9]+x[0-9]+$/) {
                 split(g[i], s, "x"); if (s[1] * s[2] > best) { best = s[1] * s[2]; id = $1 } } }
             END { print id }')
    [ -n "$window" ] && break
    kill -0 "$app_pid" 2>/dev/null || { cat "$work/app.log" >&2; exit 1; }
    sleep 0.1
done
[ -n "$window" ] || { echo "no window appeared" >&2; cat "$work/app.log" >&2; exit 1; }
sleep 3 # icons, drive summary and the first log lines

mkdir -p "$(dirname "$out")"
import -window "$window" "$out"
echo "saved $out"

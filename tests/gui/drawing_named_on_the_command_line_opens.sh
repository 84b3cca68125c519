#!/usr/bin/env bash
# A drawing named on the command line is opened and drawn in the view; a
# shell command other than opening a file (an option) ends the start-up
# without a window.
set -u
prog="$1"; probe="$2"; drawing="$3"
if [ -z "${DISPLAY:-}" ]; then echo "no display"; exit 1; fi
home=$(mktemp -d); pid=""; trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home" TMPDIR="$home" GSETTINGS_BACKEND=memory
cp "$drawing" "$home/haus.3d"
timeout 30 "$prog" -p "$home/haus.3d"
[ $? -eq 124 ] && { echo "an option did not end the start-up"; exit 1; }
xdotool search --onlyvisible --name 'Tirk3d Version' >/dev/null 2>&1 && { echo "a window stayed"; exit 1; }
"$prog" "$home/haus.3d" &
pid=$!
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --onlyvisible --name 'Tirk3d Version' 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "program ended before showing its window"; exit 1; }
  sleep 0.2
done
[ -n "$win" ] || { echo "no main window"; exit 1; }
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + WIDTH + 50)) $((Y + HEIGHT + 50)); sleep 0.5
drawn=$("$probe" count $((X + 10)) $((Y + 40)) $((WIDTH - 20)) $((HEIGHT - 90)) FFFFFF)
echo "view pixels $drawn"
[ "$drawn" -gt 50 ] || { echo "the drawing does not appear"; exit 1; }

#!/usr/bin/env bash
# Walls drawn with the mouse: the left tool bar's input group, the wall
# button, four picked corners and F1; the walls appear in the view. Zoomed
# in, the wheel scrolls the picture. Ending the program then asks to save
# the changed drawing (No ends it).
set -u
prog="$1"; probe="$2"
if [ -z "${DISPLAY:-}" ]; then echo "no display"; exit 1; fi
home=$(mktemp -d); pid=""; trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home" TMPDIR="$home" GSETTINGS_BACKEND=memory
"$prog" &
pid=$!
wait_window() {  # title pattern
  for _ in $(seq 1 75); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}
win=$(wait_window 'Tirk3d Version') || { echo "no main window"; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$win")"
click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep 0.4; }
# The view: right of the left tool bar, between the top bar and the feedback area.
vx=$((X + 60)); vy=$((Y + 60)); vw=$((WIDTH - 80)); vh=$((HEIGHT - 200))
drawn() { xdotool mousemove $((X + WIDTH + 50)) $((Y + HEIGHT + 50)); sleep 0.5; "$probe" count $vx $vy $vw $vh FFFFFF; }
before=$(drawn)
xdotool windowfocus --sync "$win" 2>/dev/null
click 23 80       # left tool bar: "Eingabe"
click 162 746     # bottom tool bar: "Wand"
click 300 250     # focuses the view
for p in "300 250" "600 250" "600 500" "300 500" "300 250"; do click $p; done
xdotool key F1; sleep 0.5
after=$(drawn)
echo "view pixels before $before, after the walls $after"
[ "$after" -gt $((before + 500)) ] || { echo "the walls do not appear"; "$probe" save /tmp/walls_drawn_failed.png; exit 1; }
# Zoom (the top bar's magnifier, two corners), then two wheel notches
# towards the user scroll the picture up: the band of the top walls empties.
click 241 37; click 250 200; click 650 550; sleep 0.5
band() { xdotool mousemove $((X + WIDTH + 50)) $((Y + HEIGHT + 50)); sleep 0.5; "$probe" count $((X + 200)) $((Y + 130)) 400 30 FFFFFF; }
zoomed=$(band)
xdotool mousemove $((X + 450)) $((Y + 375)); sleep 0.3; xdotool click 5; sleep 0.3; xdotool click 5; sleep 0.8
scrolled=$(band)
echo "top wall band after zooming $zoomed, after the wheel $scrolled"
[ "$zoomed" -gt 300 ] && [ "$scrolled" -lt $((zoomed / 4)) ] || { echo "the wheel did not scroll"; exit 1; }
# Datei > Beenden: the changed drawing is offered for saving; No ends.
xdotool windowfocus --sync "$win" 2>/dev/null; xdotool key --window "$win" alt+d; sleep 0.5; xdotool key b
box=$(wait_window '^Tirk3d$') || { echo "no question on ending"; exit 1; }
sleep 0.5
xdotool windowfocus --sync "$box" 2>/dev/null; xdotool key alt+n
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && { echo "program did not end"; exit 1; }
wait "$pid"; rc=$?; pid=""
exit "$rc"

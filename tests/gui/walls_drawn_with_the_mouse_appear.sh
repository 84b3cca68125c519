#!/usr/bin/env bash
# Walls drawn with the mouse: the left tool bar's input group, the wall
# button, four picked corners and F1; the walls appear in the view. Zoomed
# in, the wheel scrolls the picture. Ending the program then asks to save
# the changed drawing (No ends it).
set -u
prog="$1"; PROBE="$2"; OUT=$(dirname "$PROBE")
[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 1; }
. "$(dirname "$0")/gui_lib.sh"
gui_init_home; trap gui_cleanup EXIT
export TMPDIR="$gui_home" GSETTINGS_BACKEND=memory
gui_start "$prog"
sleep 0.5
gui_geometry
before=$(gui_view_pixels)

gui_step "walls with the mouse"
gui_click 23 80     # left tool bar: "Eingabe"
gui_click 162 746   # bottom tool bar: "Wand"
gui_click 300 250   # focuses the view
for p in "300 250" "600 250" "600 500" "300 500" "300 250"; do gui_click $p; sleep 0.2; done
gui_key F1; sleep 0.3
after=$(gui_view_pixels)
echo "view pixels before $before, after the walls $after"
[ "$after" -gt $((before + 500)) ] || gui_fail "the walls do not appear"

gui_step "zoom and wheel"
# Zoom (the top bar's magnifier, two corners), then two wheel notches
# towards the user scroll the picture up: the band of the top walls empties.
gui_click 241 37; gui_click 250 200; gui_click 650 550; sleep 0.3
band() { gui_move $((gui_w + 50)) $((gui_h + 50)); sleep 0.4; "$PROBE" count $((gui_x + 200)) $((gui_y + 130)) 400 30 FFFFFF; }
zoomed=$(band)
gui_move 450 375; xdotool click 5; sleep 0.3; xdotool click 5; sleep 0.8
scrolled=$(band)
echo "top wall band after zooming $zoomed, after the wheel $scrolled"
[ "$zoomed" -gt 300 ] && [ "$scrolled" -lt $((zoomed / 4)) ] || gui_fail "the wheel did not scroll"

gui_step "Datei > Beenden asks, No ends"
xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key alt+d; sleep 0.3; gui_key b
box=$(gui_wait_window '^Tirk3d$') || gui_fail "no question on ending"
sleep 0.5; xdotool windowfocus --sync "$box" 2>/dev/null; gui_key alt+n
gui_wait_exit 10
exit "$gui_rc"

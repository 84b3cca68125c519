#!/usr/bin/env bash
# Walls drawn with the mouse: the left tool bar's input group, the wall
# button, four picked corners and F1; the walls appear in the view. Zoomed
# in, the wheel scrolls the picture. Ending the program then asks to save
# the changed drawing (No ends it).
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"
gui_start_with_walls "$prog"

gui_step "zoom and wheel"
# Zoom (the top bar's magnifier, two corners), then two wheel notches
# towards the user scroll the picture up: the band of the top walls empties.
gui_zoom_to_walls
band() { gui_move $((gui_w + 50)) $((gui_h + 50)); "$PROBE" count $((gui_x + 200)) $((gui_y + 130)) 400 30 FFFFFF; }
zoomed=$(band)
gui_move 450 375; gui_click 450 375 5; gui_click 450 375 5
gui_wait_change 10 "$zoomed" band
scrolled=$(band)
echo "top wall band after zooming $zoomed, after the wheel $scrolled"
[ "$zoomed" -gt 300 ] && [ "$scrolled" -lt $((zoomed / 4)) ] || gui_fail "the wheel did not scroll"

gui_step "Datei > Beenden asks, No ends"
gui_quit_answering alt+n
gui_wait_exit 10
exit "$gui_rc"

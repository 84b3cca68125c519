#!/usr/bin/env bash
# With "RBUTTON=1025" in the program settings the right button drags the
# picture: walls drawn and zoomed into, a drag of 100 pixels to the right
# with the right button moves them that way; the button delivers no codes.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"

gui_step "a first run writes the settings"
gui_start "$prog"
gui_quit
ini=$(find "$gui_home" -name Tirk3d.ini | head -n 1)
[ -n "$ini" ] && grep -q "^RBUTTON=" "$ini" || gui_fail "no button list in the settings"
sed -i 's/^RBUTTON=.*/RBUTTON=1025/' "$ini"

gui_step "walls, zoomed into"
gui_start "$prog"
# The walls and the bands looked at are placed for a 1024 x 768 window.
gui_resize 1024 768
gui_draw_walls
gui_zoom_to_walls
# A column band over the left wall.
band() { gui_move $((gui_w + 50)) $((gui_h + 50)); "$PROBE" count $((gui_x + 120)) $((gui_y + 150)) 40 400 FFFFFF; }
zoomed=$(band)
[ "$zoomed" -gt 300 ] || gui_fail "no wall in the band ($zoomed)"

gui_step "right-drag"
xdotool mousemove --window "$gui_win" 450 375 mousedown 3
gui_settle
for dx in 20 40 60 80 100; do gui_move $((450 + dx)) 375; done
xdotool mouseup 3
gui_wait_change 10 "$zoomed" band
dragged=$(band)
echo "left wall band after zooming $zoomed, after the drag $dragged"
[ "$dragged" -lt $((zoomed / 4)) ] || gui_fail "the drag did not move the picture"

gui_step "Datei > Beenden asks, No ends"
gui_quit_answering alt+n
gui_wait_exit 10
exit "$gui_rc"

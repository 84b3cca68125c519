#!/usr/bin/env bash
# A room of four walls drawn with the mouse and its upper side dimensioned
# with a chain (Bemaßung > Eingabe: the chain's place above the room, the
# two upper corners, F1): the chain appears in the view, the saved drawing
# holds it, the program started again with the saved drawing shows it as
# before, and zoomed in its value text shows.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog -- "$@"
gui_save_in_work bemasst.3d
chains() { gui_census "$1" | grep '^dimension chains'; }
gui_start "$prog"

gui_step "four walls"
gui_draw_walls
walls=$(gui_view_pixels)

gui_step "Bemaßung > Eingabe: a chain above the room over its two upper corners"
gui_chain_over_the_walls
gui_key F1
dimensioned=$(gui_view_pixels)
echo "   view pixels: walls $walls, with the chain $dimensioned"
# The dimension line, its ticks and extension lines and the value text.
[ "$dimensioned" -gt $((walls + 300)) ] || gui_fail "the dimension chain does not appear ($walls, $dimensioned)"
gui_keep_view dimensioned

gui_step "Datei > Speichern unter"
gui_save_as "$saved"
found=$(chains "$saved")
echo "   $found"
[ "$found" = "dimension chains 1" ] || gui_fail "the saved drawing holds $found"
gui_quit_ok

gui_step "the program started again with the saved drawing"
gui_start "$prog" "$saved"
n=$(gui_view_differs dimensioned)
echo "   view pixels that differ from the drawing as saved: $n"
[ "$n" -eq 0 ] || gui_fail "the reopened drawing looks different"

gui_step "zoomed to the middle of the dimension line: its value text"
# The top bar's magnifier and a window round the line's middle: the line
# runs across the view's lower part, the text stands above its middle.
gui_click 241 37; gui_click 420 150; gui_click 480 180
gui_move $((gui_w + 50)) $((gui_h + 50))
text=$("$PROBE" count $((gui_x + 560)) $((gui_y + 640)) 240 95 FFFFFF)
left=$("$PROBE" count $((gui_x + 100)) $((gui_y + 640)) 240 95 FFFFFF)
echo "   pixels above the line's middle: $text, left of them: $left"
[ "$text" -gt 100 ] && [ "$left" -eq 0 ] || gui_fail "no value text above the dimension line's middle"
gui_quit
exit "$gui_rc"

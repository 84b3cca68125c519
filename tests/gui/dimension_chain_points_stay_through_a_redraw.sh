#!/usr/bin/env bash
# Bemaßung > Eingabe over a room of four walls: the chain's place above the
# room and its two upper corners picked, each corner shown by its marker
# and the chain's line by its preview; both stay on screen through a
# redraw of the view (Neuzeichnen on the top bar) while the chain waits
# for more points, and F1 then takes the preview away with the chain made.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"
gui_start "$prog"


gui_step "four walls"
gui_draw_walls
walls=$(gui_view_pixels)

gui_step "Bemaßung > Eingabe: the place and two corners"
gui_chain_over_the_walls
picked=$(gui_view_pixels)
gui_shot picked
[ "$picked" -gt $((walls + 20)) ] || gui_fail "the picked corners are not shown ($walls, then $picked pixels)"

# The drawn pixels of a box right of the room that only the preview's
# line crosses, the mouse out of the window.
beside() {
  gui_move $((gui_w + 50)) $((gui_h + 50))
  "$PROBE" count $((gui_x + 700)) $((gui_y + 150)) 200 40 FFFFFF
}
[ "$(beside)" -gt 50 ] || gui_fail "no preview line right of the room"

gui_step "a redraw keeps them"
gui_click 294 37
redrawn=$(gui_view_pixels)
gui_shot redrawn
echo "   view pixels: walls $walls, picked $picked, redrawn $redrawn"
[ "$redrawn" -ge $((picked - 5)) ] || gui_fail "the picked corners are gone after the redraw ($redrawn of $picked pixels)"

gui_step "F1 makes the chain and takes the preview away"
gui_move 450 170; gui_key F1
left=$(beside)
gui_shot made
[ "$left" -eq 0 ] || gui_fail "the preview line stays right of the room after F1 ($left pixels)"
exit 0

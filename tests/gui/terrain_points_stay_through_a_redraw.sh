#!/usr/bin/env bash
# Netz eingeben: the points entered with the mouse, each shown by its
# marker, stay on screen through a redraw of the view (Neuzeichnen on the
# top bar) while more are asked for; the view painted from the drawing
# lacked them while the input went on with them.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"
gui_start "$prog"
gui_resize 1024 768


gui_step "Netz eingeben: four points"
gui_click 22 80
gui_click 406 $((gui_h - 22))
gui_shot mesh-bar
empty=$(gui_view_pixels)
for p in "300 250" "600 250" "600 500" "300 500"; do gui_click $p; done
points=$(gui_view_pixels)
gui_shot points
[ "$points" -gt $((empty + 40)) ] || gui_fail "the points are not shown ($empty, then $points pixels)"

gui_step "a redraw keeps them"
gui_click 294 37
redrawn=$(gui_view_pixels)
gui_shot redrawn
[ "$redrawn" -ge $((points - 5)) ] || gui_fail "the points are gone after the redraw ($redrawn of $points pixels)"
gui_move 400 300; gui_key Escape
exit 0

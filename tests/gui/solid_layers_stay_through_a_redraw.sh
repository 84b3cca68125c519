#!/usr/bin/env bash
# Volles Element by layers ("Schichten" in the bar's "Modus:"): the first
# layer drawn with the mouse and closed by F1 is the body's base face, which
# stays on screen through a redraw of the view (Neuzeichnen on the top bar)
# while the next layer is asked for; the view painted from the drawing
# lacked it while the input went on with it.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"
gui_start "$prog"
gui_resize 1024 768


gui_step "Volles Element by layers: the first layer"
gui_click 22 80
gui_click 70 $((gui_h - 22))
# The bar's "Modus:" from "Grund + Deck" to the next entry, "Schichten".
gui_click 735 $((gui_h - 41)); gui_key Down; gui_key Return
gui_shot layers-bar
empty=$(gui_view_pixels)
for p in "300 250" "600 250" "600 500" "300 500" "300 250"; do gui_click $p; done
gui_move 600 500; gui_key F1
layer=$(gui_view_pixels)
gui_shot first-layer
[ "$layer" -gt $((empty + 500)) ] || gui_fail "the first layer is not shown ($empty, then $layer pixels)"

gui_step "a redraw keeps it"
gui_click 294 37
redrawn=$(gui_view_pixels)
gui_shot redrawn
[ "$redrawn" -ge $((layer - 5)) ] || gui_fail "the first layer is gone after the redraw ($redrawn of $layer pixels)"
gui_move 400 300; gui_key Escape
exit 0

#!/usr/bin/env bash
# Netz eingeben on a mesh made of four points: the points added to it
# ("Punkte Einfügen" in the bar's "Modus:") and those marked for taking
# out ("Punkte Löschen"), each shown by its marker beside the highlighted
# mesh, stay on screen through a redraw of the view (Neuzeichnen on the top
# bar) while the input goes on with them.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"
gui_start "$prog"
gui_resize 1024 768

# The bar's "Modus:" moved down by $1 entries.
mode_down() {
  gui_click 660 $((gui_h - 26))
  for _ in $(seq "$1"); do gui_key Down; done
  gui_key Return
}
# The mesh picked at its upper edge, then a point at $1 $2; its marker adds
# pixels, and a redraw keeps them all.
picked_then_redrawn() {
  local chosen marked redrawn
  gui_click 450 250
  chosen=$(gui_view_pixels)
  gui_click "$1" "$2"
  marked=$(gui_view_pixels)
  gui_shot "marked-$3"
  [ "$marked" -gt $((chosen + 10)) ] || gui_fail "the $3 point is not shown ($chosen, then $marked pixels)"
  gui_click 294 37
  redrawn=$(gui_view_pixels)
  gui_shot "redrawn-$3"
  [ "$redrawn" -ge $((marked - 5)) ] || gui_fail "the $3 point is gone after the redraw ($redrawn of $marked pixels)"
}

gui_step "a mesh of four points"
gui_click 22 80
gui_click 406 $((gui_h - 22))
empty=$(gui_view_pixels)
for p in "300 250" "600 250" "600 500" "300 500"; do gui_click $p; done
gui_move 450 375; gui_key F1
mesh=$(gui_view_pixels)
[ "$mesh" -gt $((empty + 500)) ] || gui_fail "the mesh is not shown ($empty, then $mesh pixels)"

gui_step "Punkte Einfügen: a point added, then a redraw"
mode_down 2
gui_shot add-bar
picked_then_redrawn 450 375 added

gui_step "Punkte Löschen: a point marked, then a redraw"
mode_down 1
gui_shot delete-bar
picked_then_redrawn 300 500 marked
gui_move 400 300; gui_key Escape
exit 0

#!/usr/bin/env bash
# Dach: the eaves drawn with the mouse and closed by F1 stay on screen
# while the ridge is asked for, and so do the eaves and the faces computed
# from them while the slopes are set ("Neigungen" in the bar's "Modus:"),
# through a redraw of the view (Neuzeichnen on the top bar) each time: the
# view painted from the drawing lacked them while the input went on. F1
# then makes the roof, which the saved drawing holds.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog -- "$@"
gui_start "$prog"
gui_resize 1024 768

# The view's drawn pixels, the mouse out of the window (no cross-hair).
# The eaves round 300,250 to 600,500, F1; the pixels they add (more than
# 500) in eaves.
eaves_closed() {
  local empty
  empty=$(gui_view_pixels)
  for p in "300 250" "600 250" "600 500" "300 500" "300 250"; do gui_click $p; done
  gui_move 600 500; gui_key F1
  eaves=$(gui_view_pixels)
  [ "$eaves" -gt $((empty + 500)) ] || gui_fail "the closed eaves are not shown ($empty, then $eaves pixels)"
}
redrawn_keeps() {
  local redrawn
  gui_click 294 37
  redrawn=$(gui_view_pixels)
  [ "$redrawn" -ge $((eaves - 5)) ] || gui_fail "$1 are gone after the redraw ($redrawn of $eaves pixels)"
}

gui_step "Dach with its ridge: the eaves, then a redraw"
gui_click 22 80
gui_click 262 $((gui_h - 22))
eaves_closed
redrawn_keeps "the eaves"
gui_step "Backspace takes the eaves back"
gui_move 400 300; gui_key BackSpace

gui_step "Dach by its slopes: the eaves and their faces, then a redraw"
# The bar's "Modus:" to its second entry, "Neigungen".
gui_click 810 $((gui_h - 52)); gui_key Down; gui_key Return
eaves_closed
redrawn_keeps "the eaves and their faces"

gui_step "F1 makes the roof"
gui_move 400 300; gui_key F1
gui_saved_census "$gui_home/dach.3d" '^walls'
gui_quit_ok
case "$found" in *"roofs 1 "*) ;; *) gui_fail "expected one roof" ;; esac
exit 0

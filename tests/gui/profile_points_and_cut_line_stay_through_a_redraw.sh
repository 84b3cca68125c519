#!/usr/bin/env bash
# A profile of a catalogue section ("Treppe"/"Handlauf", written by python's
# struct as the files' own layout) along a path drawn with the mouse. A
# point inserted into its path ("P Ein") and one marked for deletion ("P
# löschen") stay shown by their markers through a redraw of the view
# (Neuzeichnen on the top bar). Then
# the profile command's mode "Abschluß" with "Schnittlinie": the profile's
# end picked and a cut line given by two clicks. While the cut waits for
# F1, the cut line stays on screen through a redraw of the view
# (Neuzeichnen on the top bar); the view painted from the drawing lacked it.
set -u
. "$(dirname "$0")/gui_lib.sh"
. "$(dirname "$0")/profile_lib.sh"
gui_begin -- "$@"

profile_catalogue
section "$work/Profile/Treppe/Handlauf.PR3" 0.10 0.05
profile_started_scaled_2
profile_path_drawn 400 300 800 300 800 600

# The pixels drawn in a box that only the cut line crosses, the mouse out
# of the window.
line_box() {
  gui_move $((gui_w + 50)) $((gui_h + 50))
  "$PROBE" count $((gui_x + 825)) $((gui_y + 568)) 24 18 FFFFFF
}
# The view's drawn pixels, the mouse out of the window.
# A pick at $1 $2 shows a point's marker, which a redraw keeps.
point_marked_then_redrawn() {
  local before marked redrawn
  before=$(gui_view_pixels)
  gui_click "$1" "$2"
  marked=$(gui_view_pixels)
  [ "$marked" -gt $((before + 10)) ] || gui_fail "the $3 point is not shown ($before, then $marked pixels)"
  gui_click 294 37
  redrawn=$(gui_view_pixels)
  [ "$redrawn" -ge $((marked - 5)) ] || gui_fail "the $3 point is gone after the redraw ($redrawn of $marked pixels)"
}
# From Eingabe to P Ein, P löschen and Abschluß: one notch on the combo box
# of each bar.
gui_step "P Ein: a point inserted into the path, then a redraw"
gui_click 1020 $((gui_h - 57)) 5
point_marked_then_redrawn 600 300 inserted
gui_step "P löschen: a point of the path marked, then a redraw"
gui_click 640 $((gui_h - 40)) 5
point_marked_then_redrawn 800 300 marked

gui_step "Abschluß with a cut line at the path's end"
gui_click 640 $((gui_h - 40)) 5
gui_click 791 $((gui_h - 40))
empty=$(line_box)
gui_click 800 595
gui_click 750 560; gui_click 850 580
drawn=$(line_box)
[ "$drawn" -gt $((empty + 10)) ] || gui_fail "the cut line is not shown ($empty, then $drawn pixels)"

gui_step "a redraw keeps it"
gui_click 294 37
redrawn=$(line_box)
echo "   pixels of the line's box: $empty before, $drawn with the line, $redrawn redrawn"
[ "$redrawn" -ge $((drawn - 2)) ] || gui_fail "the cut line is gone after the redraw ($redrawn of $drawn pixels)"
gui_move 600 450; gui_key Escape
exit 0

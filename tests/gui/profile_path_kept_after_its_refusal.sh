#!/usr/bin/env bash
# A profile path finished with F1 before any section is chosen: the profile
# command refuses it with "Ungültiger Name !" and keeps the path for another
# try. The box lies over the path's first segment; once it is closed the
# whole segment is on screen again, and stays there while the input goes on
# with the mouse (the rubber band drawn and taken back across it), through a
# redraw of the view (Neuzeichnen on the top bar) and two more segments.
set -u
. "$(dirname "$0")/gui_lib.sh"
. "$(dirname "$0")/profile_lib.sh"
gui_begin -- "$@"

gui_start "$prog"
gui_resize 1280 1000
# The non-white pixels along the first segment (a band of rows round y = 500
# from x = 450 to 850, away from both of its ends); the mouse leaves the
# window first, so the cross-hair is off.
first_segment() {
  gui_move $((gui_w + 50)) $((gui_h + 50))
  "$PROBE" count $((gui_x + 450)) $((gui_y + 496)) 400 9 FFFFFF
}
whole() { [ "$1" -ge $((drawn - 5)) ]; }

gui_step "the profile command and its first segment"
profile_command
empty=$(first_segment)
gui_click 400 500; gui_click 900 500
drawn=$(first_segment)
[ "$drawn" -gt $((empty + 300)) ] || gui_fail "the first segment is not drawn ($empty, then $drawn)"

gui_step "F1 without a section: the box, closed"
# Keys go to the window under the mouse.
gui_move 900 500; gui_key F1
gui_answer_box "no box for the missing section"
kept=$(first_segment)
whole "$kept" || gui_fail "the first segment is not whole after the box ($kept of $drawn pixels)"

gui_step "the view redrawn"
gui_click 294 37
gui_settle
redrawn=$(first_segment)
whole "$redrawn" || gui_fail "the first segment is gone after the redraw ($redrawn of $drawn pixels)"

gui_step "the input goes on"
for p in "600 700" "300 500" "900 800"; do gui_move $p; done
gui_click 900 800
gui_click 500 900
more=$(first_segment)
whole "$more" || gui_fail "the first segment is not whole after two more ($more of $drawn pixels)"
gui_move 500 900; gui_key Escape

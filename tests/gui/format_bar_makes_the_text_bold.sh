#!/usr/bin/env bash
# The rich-text editor's format bar takes clicks: a typed line, all of it
# selected, and a click on the bar's "F" (Fett) draws it in bold, with more
# ink than before; "Li" and "Mi" move it from the left edge to the middle.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"

gui_start_focused "$prog"

gui_step "the editor from the text input on formatted text"
gui_formatted_text_input
gui_open_editor 300 300
# The text area below the two bars and the ruler, in its left and middle
# thirds.
left_ink() { "$PROBE" count $((ed_x + 10)) $((ed_y + 130)) 330 80 FFFFFF; }
middle_ink() { "$PROBE" count $((ed_x + 360)) $((ed_y + 130)) 330 80 FFFFFF; }
ed_click() { xdotool mousemove --window "$editor" "$1" "$2" click 1; gui_settle; }

# A click below the text ends the selection (its highlight would count as
# ink) and leaves the mouse off the text.
deselect() { ed_click 700 500; }
bold_enough() { [ "$(left_ink)" -gt $((plain + plain / 10)) ]; }

gui_step "a line typed"
gui_type "Hallo Welt"
deselect
plain=$(left_ink)

gui_step "the line selected, F on the format bar"
gui_key ctrl+a
ed_click 512 78
deselect
gui_until 10 bold_enough
bold=$(left_ink)
echo "ink of the line: plain $plain, bold $bold"
[ "$bold" -gt $((plain + plain / 10)) ] || gui_fail "the line is not drawn bold"

gui_step "Mi on the format bar"
before=$(middle_ink)
ed_click 940 78
deselect
gui_wait_change 10 "$before" middle_ink || gui_fail "Mi changes nothing"
echo "ink left of the middle: $(left_ink), in the middle: $(middle_ink)"
[ "$(middle_ink)" -gt "$((bold / 2))" ] || gui_fail "the line is not centred"
exit 0

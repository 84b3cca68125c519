#!/usr/bin/env bash
# The editor's clipboard with real keys: a line typed and made bold on the
# format bar is copied with Ctrl+C; the editor of a second text, empty,
# takes it with Ctrl+V and draws it bold, with the ink of the bold line and
# more than the plain one.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"

gui_start_focused "$prog"

# The text area below the two bars and the ruler, its left third.
left_ink() { "$PROBE" count $((ed_x + 10)) $((ed_y + 130)) 330 80 FFFFFF; }
ed_click() { xdotool mousemove --window "$editor" "$1" "$2" click 1; gui_settle; }
# A click below the text ends the selection (its highlight would count as
# ink) and leaves the mouse off the text.
deselect() { ed_click 700 500; }
bold_enough() { [ "$(left_ink)" -gt $((plain + plain / 10)) ]; }

gui_step "the first text: a line typed, made bold and copied"
gui_formatted_text_input
gui_open_editor 300 300
gui_type "Hallo Welt"
deselect
plain=$(left_ink)
gui_key ctrl+a
ed_click 512 78
deselect
gui_until 10 bold_enough || gui_fail "the line is not drawn bold"
bold=$(left_ink)
gui_key ctrl+a
gui_key ctrl+c
gui_editor_saved

gui_step "the first text placed"
gui_text_placed 340 320

gui_step "the second text: the line pasted into its empty editor"
gui_open_editor 300 500
empty=$(left_ink)
gui_key ctrl+v
deselect
pasted_shows() { [ "$(left_ink)" -gt $((empty + plain / 2)) ]; }
gui_until 10 pasted_shows || gui_fail "nothing is pasted"
pasted=$(left_ink)
echo "ink of the line: plain $plain, bold $bold, pasted $pasted (empty editor $empty)"
[ "$pasted" -gt $((plain + plain / 10)) ] || gui_fail "the pasted line is not bold"
[ "$pasted" -gt $((bold - bold / 10)) ] && [ "$pasted" -lt $((bold + bold / 10)) ] ||
  gui_fail "the pasted line does not look like the copied one"
exit 0

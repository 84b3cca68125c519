#!/usr/bin/env bash
# A formatted text with the real mouse and keys: the text input's bar
# switched to "erweiterter Text", a click in the view opens the "Tirk -
# Editor" with the focus in the text (no field of its format bar selected),
# the text is typed there and stored with Ctrl+S; the text follows
# the cursor until a second click places it, and appears in the view (zoomed
# in on it, its glyphs cover many pixels). The
# saved drawing holds it with its typed text.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog -- "$@"
saved="$gui_home/formatted.3d"

gui_start_focused "$prog"

gui_step "the text input on formatted text"
gui_formatted_text_input

gui_step "the editor opened, the text typed and stored"
before=$(gui_view_pixels)
gui_click 300 300
editor=$(gui_wait_window '^Tirk - Editor$' 20) || gui_fail "no editor window"
gui_settle
# The editor opens with the focus in the text: the format bar's field
# "Ms 1:" (its value left of x 640 in the bar's first row) shows no text
# selected in the selection's blue.
eval "$(xdotool getwindowgeometry --shell "$editor")"
for x in 614 618 622 626 630; do
  c=$("$PROBE" pixel $((X + x)) $((Y + 42)))
  [ $((16#${c:4:2})) -gt $((16#${c:0:2} + 80)) ] && gui_fail "the value of 'Ms 1:' is selected (pixel $c)"
done
xdotool windowactivate --sync "$editor" 2>/dev/null || xdotool windowfocus --sync "$editor" 2>/dev/null
gui_type "Hallo Welt"
gui_key Return
gui_type "zweite Zeile"
gui_editor_saved

gui_step "the text placed"
gui_text_placed 340 320
gui_wait_change 10 "$before" gui_view_pixels || gui_fail "the text does not appear"
# Zoomed in on it the text covers a good part of the view.
gui_zoom_window 335 312 352 326
after=$(gui_view_pixels)
echo "view pixels: before $before, with the text zoomed in $after"
[ "$after" -gt $((before + 500)) ] || gui_fail "the text is not drawn"

gui_step "saved drawing"
gui_saved_census "$saved" '^formatted texts'
gui_quit_ok
case "$found" in "formatted texts 1: Hallo Welt|zweite Zeile") ;; *) gui_fail "expected the formatted text in the drawing" ;; esac
echo "the formatted text was written in the editor, placed and saved"

#!/usr/bin/env bash
# A text placed and walls drawn in a dashed line type, with the real mouse
# and keys. Walls drawn in the solid line type 1, then Shift+F2 steps the
# current line type to 2 (dashed) and the next walls show their gaps on the
# screen: fewer of their pixels are set than of the solid ones. The text
# group's first button, a click, the text typed into "Texteingabe" and a
# second click place the text, which appears in the view. The saved drawing
# holds walls of both line types and the text.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog -- "$@"
saved="$gui_home/dashed.3d"

gui_start "$prog"
# The walls are placed for a 1024 x 768 window (as in the wall journeys).
gui_resize 1024 768

gui_step "walls in the solid and then in the next line type"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_click 23 80; gui_click 162 $((gui_h - 22))
gui_rectangle_input 300 300 380 340
gui_move 450 250; gui_key shift+F2
gui_rectangle_input 420 300 500 340
gui_until 10 gui_view_shows_more_than 300 || gui_fail "the walls do not appear"
# Zoomed to both: the top walls run across the view below its middle, the solid
# one on the left, the dashed one on the right.
gui_zoom_window 290 280 510 360
solid=$(gui_open_columns 130 380)
dashed=$(gui_open_columns 660 380)
echo "columns of the top walls' band that cross fewer than two lines: solid $solid, dashed $dashed (of 280)"
[ "$solid" -lt 10 ] || gui_fail "the solid wall is not where it is looked for"
[ "$dashed" -gt 25 ] || gui_fail "the second walls are not drawn dashed"

gui_step "a text placed"
gui_click 22 $((80 + 48 * 2))
gui_click 66 $((gui_h - 22))
before=$(gui_view_pixels)
gui_place_text 300 500 Wohnen
# At the scale of the zoomed walls the text is small: some fifty pixels.
after=$(gui_view_pixels)
echo "view pixels: before $before, with the text $after"
[ "$after" -gt $((before + 20)) ] || gui_fail "the text does not appear"

gui_step "saved drawing"
gui_saved_census "$saved" '^line types of walls\|^texts'
gui_quit_ok
case "$(echo "$found" | tr '\n' ';')" in "line types of walls 1 2;texts 1: Wohnen;") ;; *) gui_fail "expected dashed walls and the text" ;; esac
echo "the text and the dashed walls are on the screen and in the drawing"

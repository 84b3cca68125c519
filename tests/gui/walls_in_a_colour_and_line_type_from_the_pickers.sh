#!/usr/bin/env bash
# The top bar's colour and line-type pickers, with the real mouse and keys:
# walls drawn in the current colour 1 and line type 1, then the colour
# picker opened with a click on its button, "2" typed and Enter (red), the
# line-type picker likewise (line type 2, dashed), and more walls drawn.
# The new walls are red and show their gaps on the screen, the first ones
# stay black and solid; the saved drawing holds walls of both colours and
# both line types.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog -- "$@"
saved="$gui_home/coloured.3d"

gui_start "$prog"
# The walls and the bar's buttons are placed for a 1024 x 768 window.
gui_resize 1024 768

# The red pixels of the band of gui_open_columns.
red_pixels() {
  gui_move $((gui_w + 50)) $((gui_h + 50))
  echo $((280 * 50 - $("$PROBE" counts FF0000 $((gui_x + $1)) $((gui_y + $2)) 280 50)))
}
gui_step "walls in colour 1 and line type 1"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_click 23 80; gui_click 162 $((gui_h - 22))
gui_rectangle_input 300 300 380 340
gui_until 10 gui_view_shows_more_than 300 || gui_fail "the walls do not appear"

gui_step "colour 2 in the colour picker, line type 2 in the line-type picker"
gui_pick_in_top_bar 871 2
gui_pick_in_top_bar 1005 2

gui_step "walls in the chosen colour and line type"
# The picker's button keeps the focus; the click that brings it back to the
# view is no input.
gui_click 600 200
gui_rectangle_input 420 300 500 340
# Zoomed to both: the top walls run across the view below its middle, the
# first ones on the left, the new ones on the right.
gui_zoom_window 290 280 510 360
solid=$(gui_open_columns 130 380); dashed=$(gui_open_columns 660 380)
black_red=$(red_pixels 130 380); red=$(red_pixels 660 380)
echo "open columns of the top walls' band: first $solid, new $dashed (of 280); red pixels: first $black_red, new $red"
[ "$solid" -lt 10 ] || gui_fail "the first walls are not where they are looked for"
[ "$dashed" -gt 25 ] || gui_fail "the new walls are not drawn dashed"
[ "$black_red" -eq 0 ] || gui_fail "the first walls changed their colour"
[ "$red" -gt 100 ] || gui_fail "the new walls are not red"

gui_step "saved drawing"
gui_saved_census "$saved" '^line types of walls\|^colours of walls'
gui_quit_ok
case "$(echo "$found" | tr '\n' ';')" in "line types of walls 1 2;colours of walls 1 2;") ;; *) gui_fail "expected walls of both colours and line types" ;; esac
echo "the walls take the colour and the line type chosen in the pickers"

#!/usr/bin/env bash
# Einstellungen > Linientypen opens "Linientypverwaltung"; on "Laden" the
# pattern "Zaun" of the line-type file (dashes with a cross between them) is
# chosen, loaded and taken with OK, so it becomes line type 33. The top
# bar's line-type picker then takes "33", and walls drawn afterwards show
# the pattern's gaps on the screen; the saved drawing carries the pattern.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog -- "$@"
saved="$gui_home/zaun.3d"

gui_start "$prog"
# The sheet, the bar's buttons and the walls are placed for a 1024 x 768 window.
gui_resize 1024 768

gui_step "Einstellungen > Linientypen: Zaun loaded"
xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key alt+e l
sheet=$(gui_wait_window "Linientypverwaltung") || gui_fail "no line-type sheet"
gui_settle
sheet_click() { xdotool mousemove --window "$sheet" "$1" "$2" click "${3:-1}"; gui_settle; }
sheet_click 160 25    # the tab "Laden"
sheet_click 100 215   # the fifth pattern of the file, "Zaun"
sheet_click 390 65    # Laden
sheet_click 388 402   # OK
gui_until 10 gui_not_shown "Linientypverwaltung" || gui_fail "the sheet stays open"

gui_step "line type 33 in the top bar's picker"
gui_pick_in_top_bar 1005 33

gui_step "walls in line type 33"
# The picker's button keeps the focus; a click into the empty view takes it
# back (it picks nothing).
gui_click 600 200
gui_click 23 80; gui_click 162 $((gui_h - 22))
gui_rectangle_input 300 250 600 450
gui_until 10 gui_view_shows_more_than 300 || gui_fail "the walls do not appear"
# Zoomed to the top left corner: the top walls run across the band below.
gui_zoom_window 290 220 420 300
# Two solid edges cross each column of the band in one pixel each; the
# pattern's gaps leave fewer, its crosses more.
gui_move $((gui_w + 50)) $((gui_h + 50))
rects=(); for c in $(seq 200 479); do rects+=($((gui_x + c)) $((gui_y + 275)) 1 50); done
other=$("$PROBE" counts FFFFFF "${rects[@]}" | tr ' ' '\n' | awk '$1 != 2 { n++ } END { print n + 0 }')
echo "columns of the top walls' band not crossed by just two lines: $other (of 280)"
[ "$other" -gt 40 ] || gui_fail "the walls are not drawn in the loaded pattern"

gui_step "saved drawing"
gui_saved_census "$saved" '^line types of walls\|^patterns of walls'
gui_quit_ok
case "$(echo "$found" | tr '\n' ';')" in "line types of walls 33;patterns of walls 33 Zaun;") ;; *) gui_fail "expected walls of the loaded pattern" ;; esac
echo "the pattern loaded in the line-type management draws the walls and travels with the drawing"

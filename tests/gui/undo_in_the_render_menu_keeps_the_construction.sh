#!/usr/bin/env bash
# Undo in the render menu takes back the render menu's own steps and stops
# there: four walls drawn, the render menu chosen, a lamp placed; the top
# bar's undo takes the lamp away, a second undo leaves the walls. Back in
# the construction menu undo takes the walls away and redo brings them
# back.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"
gui_start "$prog"
gui_resize 1280 1000
# The view compared pixel by pixel with the one kept under a name, the
# mouse off the window.
keep() { gui_move $((gui_w + 50)) $((gui_h + 50)); gui_keep_view "$1"; }
differs() { gui_move $((gui_w + 50)) $((gui_h + 50)); gui_view_differs "$1"; }

gui_step "four walls"
empty=$(gui_view_pixels)
gui_draw_walls
walls=$(gui_view_pixels)
[ "$walls" -gt $((empty + 500)) ] || gui_fail "the walls do not appear ($empty, $walls)"

gui_step "the render menu; Lichtquellen > Eingabe: a lamp 2 m high inside the walls"
gui_render_menu
keep walls
gui_click 22 80; gui_click 118 $((gui_h - 22))
gui_click 791 $((gui_h - 40)); gui_key ctrl+a; gui_type 2; gui_key Return
gui_click 450 300
lamp_shown() { [ "$(differs walls)" -gt 0 ]; }
gui_until 10 lamp_shown || gui_fail "the lamp does not appear"
lamp=$(differs walls)

gui_step "undo twice in the render menu: the lamp goes, the walls stay"
gui_undo; first=$(differs walls)
gui_undo; second=$(differs walls)
echo "   pixels that differ from the walls' view: with the lamp $lamp, undone once $first, twice $second"
[ "$first" -eq 0 ] || gui_fail "undo does not take the lamp away ($first pixels differ)"
[ "$second" -eq 0 ] || gui_fail "undo in the render menu changes the walls ($second pixels differ)"

gui_step "back in the construction menu: undo takes the walls away, redo brings them back"
gui_click 22 $((80 + 48 * 5))
gui_wait_until 10 gui_left_bar_shows construction || gui_fail "the construction menu does not come back"
gui_undo; undone=$(gui_view_pixels)
gui_redo; redone=$(gui_view_pixels)
echo "   view pixels: walls $walls, undone $undone, redone $redone"
[ "$undone" -lt $((walls - 500)) ] || gui_fail "undo in the construction menu leaves the walls ($undone)"
[ "$redone" -eq "$walls" ] || gui_fail "redo does not bring the walls back ($redone)"
gui_quit_answering alt+n
gui_wait_exit 20
[ "$gui_rc" -eq 0 ] || gui_fail "the program ended with $gui_rc"

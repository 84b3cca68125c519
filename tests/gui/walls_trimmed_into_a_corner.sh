#!/usr/bin/env bash
# Two walls drawn apart with the mouse, then joined: the trim menu's corner
# command takes a pick on the first wall's face and one on the second's, and
# both walls run on to their common mitred corner. Then the wall command's
# thickness mode makes the first wall thicker; the view shows each change.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"
gui_start "$prog"
gui_resize 1280 1000

gui_step "two walls apart"
gui_wall_input
gui_click 300 300; gui_click 600 300; gui_key F1
gui_click 750 420; gui_click 750 750; gui_key F1
gui_move 1000 900
gui_shot walls
# Where the corner is to be: empty while the walls are apart.
corner() { "$PROBE" count $((gui_x + 660)) $((gui_y + 280)) 110 110 FFFFFF; }
before=$(corner)
echo "pixels at the corner before: $before"

gui_step "the corner"
gui_click 22 $((80 + 48 * 7))
gui_click 117 $((gui_h - 22))
gui_click 450 300
gui_click 750 600
gui_move 1000 900
gui_wait_change 10 "$before" corner || gui_fail "the walls did not meet"
after=$(corner)
gui_shot corner
echo "pixels at the corner after: $after"
[ "$after" -gt $((before + 100)) ] || gui_fail "no corner drawn"

gui_step "the first wall thickened"
gui_wall_input
gui_click 616 $((gui_h - 23)) 5
gui_thicken_wall 450 "1000 900"
[ $((bottom1 - top1)) -ge $((2 * (bottom0 - top0))) ] || gui_fail "the wall is not thicker"
gui_quit_answering alt+n
gui_wait_exit 20
[ "$gui_rc" -eq 0 ] || gui_fail "the program ended with $gui_rc"

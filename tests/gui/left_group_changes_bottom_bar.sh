#!/usr/bin/env bash
# Starts the program, clicks the first two groups of the left tool bar with
# the real mouse and checks on the screen that the bottom tool bar (blue
# face 4080ff) shows buttons after the first click and other ones after the
# second.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"

gui_start "$prog"
X=$gui_x; Y=$gui_y
# The bottom bar's inside: right of the 48-pixel left column, 10 buttons of
# 48 x 38 pixels along the window's bottom edge.
bar=("$((X + 52))" "$((Y + gui_h - 34))" 470 28)
drawn() { "$PROBE" count "${bar[@]}" 4080ff; }
# The first left button lies under the menu bar and the top tool bar: the
# first row of the left column in the bar's face colour d4d0c8.
top=$(gui_left_bar_top) || gui_fail "no left tool bar"
empty=$(drawn)
gui_step "the first group"
gui_click 24 $((top + 24))
gui_wait_change 10 "$empty" drawn || gui_fail "the bottom bar does not change"
input=$(drawn)
# Away first, so that the first button's tool tip is gone.
gui_move 400 300
gui_step "the second group"
gui_click 24 $((top + 72))
gui_wait_change 10 "$input" drawn || gui_fail "the bottom bar does not change again"
views=$(drawn)
echo "non-blue pixels in the bottom bar: empty $empty, group 1200 $input, group 1210 $views"
[ "$input" -gt "$((empty + 1000))" ] || gui_fail "the first group shows no buttons"
[ "$views" -ne "$input" ] || gui_fail "the second group shows the same bar"
[ "$views" -gt "$((empty + 200))" ] || gui_fail "the second group shows no buttons"
exit 0

#!/usr/bin/env bash
# The sample house seen from the front (Transformation: Vorne); Löschen >
# Elemente picks a body of the house with the real mouse in the elevation,
# where no edge lies under the cursor, and F1 deletes it: the picture loses
# it (its door's outline; its own outline lies on the back wall's, which is
# drawn again at once), the picture is the one Ansicht > Neuzeichnen then
# draws, and the saved drawing holds one element less.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog drawing -- "$@"
gui_open_house "$prog" "$drawing" "the house opens"
gui_keep_view plan

gui_step "Transformation: Vorne"
gui_front_view plan 50
gui_keep_view front

gui_step "the magnifier round the house"
gui_zoom_window 430 430 560 560
gui_until 10 gui_view_differs_from front -gt 1000 || gui_fail "the house is not zoomed to"
gui_keep_view zoomed

gui_step "Löschen > Elemente: a pick on the lower storey's front wall, F1"
# The click lies on the wall's face, right of the door and below the
# window, where no edge is near.
before=$(gui_view_pixels)
gui_click 22 $((80 + 48 * 5))
gui_click 70 $((gui_h - 22))
gui_click 627 648
gui_key F1
gui_until 10 gui_view_differs_from zoomed -gt 150 || gui_fail "nothing was deleted"
after=$(gui_view_pixels)
echo "view pixels: before $before, after $after"
[ "$after" -lt $((before - 150)) ] || gui_fail "the wall is still drawn"
gui_keep_view deleted
xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key alt+a; gui_key n
gui_view_differs_from deleted -lt 50 || gui_fail "the redraw changes $changed pixels of the picture left by the deletion"

gui_step "the saved drawing lacks the front wall and its opening"
saved="$gui_home/picked.3d"
gui_saved_census "$saved" '^walls'
gui_quit_ok
case "$found" in "walls 7 openings 3 "*) ;; *) gui_fail "expected 7 of the house's 8 walls and 3 of its 4 openings" ;; esac
exit 0

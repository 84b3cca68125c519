#!/usr/bin/env bash
# Löschen > Elemente in the plan of the sample house, all storeys shown: the
# middle walls of the upper storey lie over the lower storey's. The upper
# ones picked with the mouse and deleted with F1 leave the walls under them
# drawn at once: the pixels along them still have ink, and the picture is
# the one Ansicht > Neuzeichnen then draws.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog drawing -- "$@"
gui_open_house "$prog" "$drawing" "the house opens"
gui_keep_view plan
# The ink of a band across the middle wall, round the point picked below.
band_ink() { "$PROBE" count $((gui_x + 300)) $((gui_y + 470)) 26 70 FFFFFF; }
ink_plan=$(band_ink)

gui_step "Löschen > Elemente: a pick on the middle walls, F1"
gui_click 22 $((80 + 48 * 5))
gui_click 70 $((gui_h - 22))
gui_click 313 504
gui_key F1
# The walls of both storeys lie on the same lines: the picture stays as it
# was (the saved drawing below tells that the wall went).
gui_keep_view deleted
ink_deleted=$(band_ink)
echo "   ink across the middle wall: $ink_plan before, $ink_deleted after the deletion"
[ "$ink_deleted" -gt $((ink_plan / 4)) ] || gui_fail "the wall under the deleted one is wiped ($ink_deleted of $ink_plan pixels with ink left)"

gui_step "Ansicht > Neuzeichnen draws the same picture"
xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key alt+a; gui_key n
gui_view_differs_from deleted -lt 50 || gui_fail "the redraw changes $changed pixels of the picture left by the deletion"

gui_step "the saved drawing lacks the upper storey's middle walls"
gui_saved_census "$gui_home/deleted.3d" '^walls'
gui_quit_ok
case "$found" in "walls 6 openings 4 "*) ;; *) gui_fail "expected 6 of the house's 8 walls and its 4 openings" ;; esac
case "$found" in *"walls on 0.00: 4 "*) ;; *) gui_fail "expected the lower storey's 4 walls" ;; esac
exit 0

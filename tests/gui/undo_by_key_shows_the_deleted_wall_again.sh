#!/usr/bin/env bash
# Löschen > Elemente in the plan of the sample house, the lower storey (EG)
# chosen in Geschoss wählen, so that no wall of the other lies under its
# walls: the middle wall picked with the mouse and deleted with F1 leaves the
# picture.
# Ctrl+Z and Ctrl+Y are the edit menu's keys as well: typed with the mouse
# on the tool bar they bring the wall back and take it away again. Typed
# with the mouse in the view, Ctrl+Z brings the picture back as it was,
# Ctrl+Y takes the wall away again and a second Ctrl+Z brings it back; the
# saved drawing holds all its walls.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog drawing -- "$@"
gui_open_house "$prog" "$drawing" "the house opens"
gui_step "Geschoss wählen: EG, picked in its list"
gui_first_storey_alone
gui_keep_view plan

gui_step "Löschen > Elemente: a pick on the middle wall, F1"
gui_delete_picked_at 313 504

gui_step "Ctrl+Z, then Ctrl+Y, with the mouse on the tool bar"
gui_move $((gui_w - 30)) 37; gui_key ctrl+z
gui_view_differs_from plan -lt 50 || gui_fail "Ctrl+Z on the tool bar does not bring the wall back ($changed pixels differ from the plan)"
gui_move $((gui_w - 30)) 37; gui_key ctrl+y
gui_view_differs_from deleted -lt 50 || gui_fail "Ctrl+Y on the tool bar does not take the wall away ($changed pixels differ)"

# Each key below is typed with the mouse in the view, moved there to a point
# of its own (a move back to the point the view saw last may come without a
# motion event, and the view does not track the mouse then); the comparison
# takes the mouse out again, and the cross-hair with it.
gui_step "Ctrl+Z with the mouse in the view"
gui_move 400 300; gui_key ctrl+z
gui_view_differs_from plan -lt 50 || gui_fail "the undone wall is not drawn again ($changed pixels differ from the plan)"

gui_step "Ctrl+Y, then Ctrl+Z again"
gui_move 420 320; gui_key ctrl+y
gui_view_differs_from deleted -lt 50 || gui_fail "the redone deletion is not shown ($changed pixels differ)"
gui_move 440 340; gui_key ctrl+z
gui_view_differs_from plan -lt 50 || gui_fail "the second undo is not shown ($changed pixels differ from the plan)"

gui_step "the saved drawing holds all the house's walls"
gui_saved_census "$gui_home/undone.3d" '^walls'
gui_quit_ok
case "$found" in "walls 8 openings 4 "*) ;; *) gui_fail "expected the house's 8 walls and 4 openings" ;; esac
exit 0

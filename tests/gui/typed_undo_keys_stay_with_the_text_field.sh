#!/usr/bin/env bash
# Ctrl+Z and Ctrl+Y are the edit menu's keys, but not while a value or a
# text is being typed: in a field of the wall bar and in the text dialog of
# the text input they leave the drawing as it is. The middle walls of the
# sample house's lower storey, deleted first, stay deleted through both: the
# picture stays the one the deletion left, the saved drawing lacks them.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog drawing -- "$@"
gui_open_house "$prog" "$drawing" "the house opens"
# The lower storey alone (Geschoss wählen: EG, picked in its list, OK): its
# middle walls deleted below are not drawn over by the upper storey's.
gui_first_storey_alone
gui_keep_view plan

gui_step "Löschen > Elemente: a pick on the middle walls, F1"
gui_delete_picked_at 313 504

gui_step "Ctrl+Z and Ctrl+Y typed in the wall bar's thickness field"
gui_wall_input
gui_click 915 $((gui_h - 57)); gui_key ctrl+a; gui_type "0,55"
gui_key ctrl+z
gui_view_differs_from deleted -lt 50 || gui_fail "Ctrl+Z in the field changes $changed pixels of the drawing"
gui_click 915 $((gui_h - 57)); gui_key ctrl+y
gui_view_differs_from deleted -lt 50 || gui_fail "Ctrl+Y in the field changes $changed pixels of the drawing"
gui_key Escape

gui_step "Ctrl+Z and Ctrl+Y typed in the text dialog"
gui_click 22 $((80 + 48 * 2)); gui_click 70 $((gui_h - 22))
gui_text_dialog_at 400 300 Flur
gui_key ctrl+z; gui_key ctrl+y
gui_window_shown '^Texteingabe$' || gui_fail "the text dialog went"
gui_key Escape
gui_until 10 gui_not_shown '^Texteingabe$' || gui_fail "the text dialog stays open"
gui_view_differs_from deleted -lt 50 || gui_fail "Ctrl+Z and Ctrl+Y in the text dialog change $changed pixels of the drawing"

gui_step "the saved drawing lacks the lower storey's middle walls"
gui_saved_census "$gui_home/typed.3d" '^walls'
gui_quit_ok
case "$found" in "walls 6 "*"walls on 0.00: 2 "*) ;; *) gui_fail "expected 6 of the house's 8 walls, 2 of them below" ;; esac
exit 0

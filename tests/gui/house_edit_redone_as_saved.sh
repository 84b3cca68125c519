#!/usr/bin/env bash
# The sample house edited for a while with the mouse and keys
# (house_edit_lib.sh), the edit after the middle save saved under a new
# name. The drawing saved in the middle, opened again from the recent
# files, takes the same six steps to the same plans; each taken back with
# Ctrl+Z and done again with Ctrl+Y, every redo draws the plan of its step,
# and Datei > Speichern then writes byte for byte the drawing saved at the
# end of the edit.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin drawing -- "$@"
gui_open_house "$prog" "$drawing" "the house opens"
. "$(dirname "$0")/house_edit_lib.sh"
house_edit_begin
edited="$gui_home/bearbeitet.3d"

house_edits first
gui_step "Datei > Speichern unter: the edited drawing under a new name"
gui_save_as "$edited"
cmp -s "$edited" "$middle" && gui_fail "the edit after the middle save is not saved"

gui_step "Datei > 2: the drawing saved in the middle again"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_key alt+d; gui_key 2
gui_until 10 gui_window_shown '^haus.3d - ' || gui_fail "the drawing saved in the middle does not open"
plan edit0 "the drawing saved in the middle does not show the plan it had"

house_edits again
undo_all "the edit again"
redo_all
gui_step "Datei > Speichern after the redos: the drawing as edited"
save
cmp "$house" "$edited" || gui_fail "the drawing with every step redone is not saved as it was at the end of the edit"
gui_quit_ok
exit 0

#!/usr/bin/env bash
# The sample house edited for a while with the mouse and keys
# (house_edit_lib.sh): after the middle save, six steps, each taken back
# with Ctrl+Z, leave after each undo the plan drawn before that step; one
# Ctrl+Z more changes nothing, for the save began the journal anew; and
# Datei > Speichern then writes byte for byte the drawing saved in the
# middle.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin drawing -- "$@"
gui_open_house "$prog" "$drawing" "the house opens"
. "$(dirname "$0")/house_edit_lib.sh"
house_edit_begin

house_edits first
undo_all "the edit"
gui_step "Ctrl+Z once more: the journal began at the save"
gui_move 430 350; gui_key ctrl+z
plan edit0 "an undo beyond the save changes the plan"
gui_step "Datei > Speichern after the undos: the drawing as saved in the middle"
save
cmp "$house" "$middle" || gui_fail "the drawing with every step undone is not saved as it was before them"
gui_quit_ok
exit 0

#!/usr/bin/env bash
# A long edit of the sample house, its lower storey (EG) alone, with the
# mouse and keys, checked by the files Datei > Speichern writes and by the
# plan drawn at each step.
# The drawing is saved as it opens; the middle wall is moved a metre down
# and the lower wall copied over the slanting line; Datei > Speichern in the
# middle. Then the edit goes on: the upper wall with its window mirrored
# about the house's middle, the copy trimmed at the line, the moved wall
# deleted; saved under a new name. A save reads the drawing back from its
# file and so starts the undo journal anew: the edit after the middle save
# is what Ctrl+Z and Ctrl+Y walk through. The drawing saved in the middle,
# opened again from the recent files, takes the same edit to the same
# plans; after each Ctrl+Z the plan is the one drawn before that step, a
# further Ctrl+Z changes nothing, and saved then, the drawing is byte for
# byte the one saved in the middle. The same edit once more, every step
# taken back and done again with Ctrl+Y, each redo drawing the plan of its
# step, saves byte for byte the drawing saved at the end of the edit.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin drawing -- "$@"
gui_open_house "$prog" "$drawing" "the house opens"
house="$gui_home/haus.3d"
edited="$gui_home/bearbeitet.3d"

# Places in the window: the left bar's groups, the bottom bar's buttons.
left() { gui_click 22 $((80 + 48 * $1)); }
bottom() { gui_click $((70 + 48 * $1)) $((gui_h - 22)); }
# Datei > Speichern, waited for by the backup of the file before it that
# each save makes (a save of the same drawing writes the same bytes, and
# the file's time need not change).
save() {
  rm -f "$gui_home/haus.S3D"
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
  gui_key alt+d; gui_key s
  gui_until 10 test -s "$gui_home/haus.S3D" || gui_fail "Datei > Speichern writes nothing"
  gui_settle
}
# plan NAME MESSAGE: the plan must be the one kept under NAME.
plan() {
  gui_view_differs_from "$1" -lt 50 || gui_fail "$2 ($changed pixels differ from the plan $1)"
}

# The edits after the middle save, each a step of its own; the plan after
# edit N is kept as "editN" on the first pass and must be the same on the
# others.
edits() {
  gui_step "Manipulieren > Verschieben: the upper wall with its window half a metre down ($1)"
  left 6; bottom 0
  gui_click 300 122; gui_key F1
  gui_click 300 122; gui_click 300 185; gui_key F1
  edit_done 1 "$1"
  gui_step "Verschneiden: the copied wall ends at the line ($1)"
  left 7; bottom 0
  gui_click 900 798; gui_click 560 753
  edit_done 2 "$1"
  gui_step "Löschen > Elemente: the moved middle wall ($1)"
  left 5; bottom 0
  gui_click 300 630; gui_key F1
  edit_done 3 "$1"
}
edits=3
edit_done() {
  if [ "$2" = first ]; then
    gui_view_differs_from "edit$(($1 - 1))" -gt 50 || gui_fail "edit $1 changes nothing in the plan"
    gui_keep_view "edit$1"
  else
    plan "edit$1" "edit $1 does not draw the plan it drew at first"
  fi
}
undo_all() {
  local i
  for ((i = edits; i > 0; i--)); do
    gui_step "Ctrl+Z takes back edit $i ($1)"
    gui_move 400 $((300 + 7 * i)); gui_key ctrl+z
    plan "edit$((i - 1))" "after the undo of edit $i the plan is not the one before it"
  done
}

gui_step "Geschoss wählen: EG, picked in its list; the drawing saved as it opens"
gui_first_storey_alone
gui_keep_view opened
save

gui_step "Manipulieren > Verschieben: the middle wall a metre down"
left 6; bottom 0
gui_click 300 505; gui_key F1
gui_click 300 505; gui_click 300 630; gui_key F1
gui_view_differs_from opened -gt 50 || gui_fail "the move changes nothing in the plan"
gui_step "Manipulieren > Kopieren: the lower wall copied 60 cm up, over the line"
bottom 1
gui_click 300 873; gui_key F1
gui_click 300 873; gui_click 300 798; gui_key F1
gui_step "Manipulieren > Spiegeln: the upper wall with its window about the house's middle"
bottom 2
gui_click 700 122; gui_key F1
gui_click 599 300; gui_click 599 700; gui_click 599 700; gui_key F1
gui_step "Datei > Speichern in the middle"
save
cp "$house" "$gui_home/middle.3d"
cmp -s "$house" "$gui_home/haus.S3D" && gui_fail "the move and the copy are not saved"
gui_keep_view edit0

edits first
gui_step "Datei > Speichern unter: the edited drawing under a new name"
gui_save_as "$edited"
cmp -s "$edited" "$gui_home/middle.3d" && gui_fail "the edit after the middle save is not saved"

gui_step "Datei > 2: the drawing saved in the middle again"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_key alt+d; gui_key 2
gui_until 10 gui_window_shown '^haus.3d - ' || gui_fail "the drawing saved in the middle does not open"
plan edit0 "the drawing saved in the middle does not show the plan it had"

edits "the first replay"
undo_all "the first replay"
gui_step "Ctrl+Z once more: the journal began at the save"
gui_move 430 350; gui_key ctrl+z
plan edit0 "an undo beyond the save changes the plan"
gui_step "Datei > Speichern after the undos: the drawing as saved in the middle"
save
cmp "$house" "$gui_home/middle.3d" || gui_fail "the drawing with every edit undone is not saved as it was before the edit"

edits "the second replay"
undo_all "the second replay"
for ((i = 1; i <= edits; i++)); do
  gui_step "Ctrl+Y does edit $i again"
  gui_move 420 $((300 + 7 * i)); gui_key ctrl+y
  plan "edit$i" "after the redo of edit $i the plan is not the one drawn at it"
done
gui_step "Datei > Speichern after the redos: the drawing as edited"
save
cmp "$house" "$edited" || gui_fail "the drawing with every edit redone is not saved as it was at the end of the edit"
gui_quit_ok
exit 0

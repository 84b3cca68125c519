# Steps the GUI tests of the long edit of the sample house share; sourced
# after gui_lib.sh, with the house opened (gui_open_house).
# The lower storey (EG) alone is shown and the drawing saved as it opens;
# the middle wall is moved a metre down, the lower wall copied 60 cm up over
# the slanting line, the upper wall with its window mirrored about the
# house's middle, and the drawing saved in the middle (house_edit_begin).
# The edit then goes on in six steps (house_edits): the upper wall moved
# half a metre down, the copy trimmed at the line, pen 5 given to an edge of
# the upper wall, the middle wall turned by 90 degrees about its middle and
# deleted, the storeys' wall heights changed in their management. A save reads the drawing back from its file and so starts the
# undo journal anew: the steps after the middle save are what Ctrl+Z and
# Ctrl+Y walk through.
house="$gui_home/haus.3d"
middle="$gui_home/middle.3d"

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

# house_edits PASS: the steps after the middle save; the plan after step N
# is kept as "editN" in the pass "first" and must be the same in any other.
house_edits() {
  gui_step "Manipulieren > Verschieben: the upper wall with its window half a metre down ($1)"
  left 6; bottom 0
  gui_click 300 122; gui_key F1
  gui_click 300 122; gui_click 300 185; gui_key F1
  edit_done 1 "$1"
  gui_step "Verschneiden: the copied wall ends at the line ($1)"
  left 7; bottom 0
  gui_click 900 798; gui_click 560 753
  edit_done 2 "$1"
  gui_step "Attribute > Farbe / Linientyp: pen 5 for an edge of the upper wall ($1)"
  left 8; bottom 1
  gui_click 763 995; gui_key ctrl+a; gui_type 5; gui_key Tab
  gui_click 300 185; gui_key F1
  edit_done 3 "$1"
  gui_step "Manipulieren > Verschieben with a turn of 90 degrees: the middle wall about its middle ($1)"
  left 6; bottom 0
  gui_click 1101 971; gui_key ctrl+a; gui_type 90; gui_key Tab
  gui_click 300 630; gui_key F1
  gui_click 599 630; gui_click 599 630; gui_key F1
  gui_click 1101 971; gui_key ctrl+a; gui_type 0; gui_key Tab
  edit_done 4 "$1"
  gui_step "Löschen > Elemente: the turned middle wall ($1)"
  left 5; bottom 0
  gui_click 599 400; gui_key F1
  edit_done 5 "$1"
  gui_step "Einstellungen > Geschosse: the walls of EG 2,6 and of OG 2,4 high ($1)"
  xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key alt+e g
  sheet=$(gui_wait_window '^GeschossVerwaltung$') || gui_fail "no storey management"
  # The cells of the column "Wandhöhe", a value typed into each; OK, the
  # right-hand button at the foot of the sheet.
  sheet_click 456 89; gui_type 2,6; gui_key Tab
  sheet_click 456 113; gui_type 2,4; gui_key Tab
  eval "$(xdotool getwindowgeometry --shell "$sheet" | sed 's/^/s_/')"
  sheet_click $((s_WIDTH - 59)) $((s_HEIGHT - 22))
  gui_until 10 gui_not_shown '^GeschossVerwaltung$' || gui_fail "the storey management stays open"
  edit_done 6 "$1" same
}
sheet_click() { xdotool mousemove --window "$sheet" "$1" "$2" click "${3:-1}"; gui_settle; }
edits=6
# edit_done N PASS [same]: in the pass "first" the plan must have changed
# (unless the step keeps it the same: the storey heights leave the plan of
# EG as it is) and is kept, in any other it must be the one kept.
edit_done() {
  if [ "$2" = first ]; then
    [ "${3:-}" = same ] || gui_view_differs_from "edit$(($1 - 1))" -gt 50 || gui_fail "edit $1 changes nothing in the plan"
    gui_keep_view "edit$1"
  else
    plan "edit$1" "edit $1 does not draw the plan it drew at first"
  fi
}
# undo_all PASS: each step taken back with Ctrl+Z, the plan then the one
# drawn before it.
undo_all() {
  local i
  for ((i = edits; i > 0; i--)); do
    gui_step "Ctrl+Z takes back edit $i ($1)"
    gui_move 400 $((300 + 7 * i)); gui_key ctrl+z
    plan "edit$((i - 1))" "after the undo of edit $i the plan is not the one before it"
  done
}

# redo_all: each step done again with Ctrl+Y, the plan then the one drawn
# at it.
redo_all() {
  local i
  for ((i = 1; i <= edits; i++)); do
    gui_step "Ctrl+Y does edit $i again"
    gui_move 420 $((300 + 7 * i)); gui_key ctrl+y
    plan "edit$i" "after the redo of edit $i the plan is not the one drawn at it"
  done
}
# house_edit_begin: the storey chosen, the drawing saved as it opens, the
# first part of the edit and the middle save; the plan then is "edit0".
house_edit_begin() {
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
  cp "$house" "$middle"
  cmp -s "$house" "$gui_home/haus.S3D" && gui_fail "the first part of the edit is not saved"
  gui_keep_view edit0
}

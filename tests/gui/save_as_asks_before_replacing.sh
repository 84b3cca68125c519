#!/usr/bin/env bash
# Datei > Speichern unter as a new user meets it: a name typed without an
# extension is saved as a drawing (".3d"), so that the open dialog lists it;
# the name of another drawing that is there already brings the question
# "Datei ... existiert bereits! Überschreiben ?" first. No brings the save
# dialog back and, cancelled, leaves the other drawing as it was; Yes
# replaces it, its previous state kept as the backup.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin drawing -- "$@"
work="$gui_home/work"
mkdir -p "$work"; cp "$drawing" "$work/other.3d"
original=$(md5sum <"$work/other.3d")

# save_typed NAME: Datei > Speichern unter, NAME typed into the dialog, Return.
save_typed() {
  local dlg
  dlg=$(gui_file_menu_dialog u '^Speichern unter$') || gui_fail "no save dialog"
  xdotool windowfocus --sync "$dlg" 2>/dev/null
  gui_key ctrl+a; gui_type "$1"; gui_key Return
}
# The question on replacing, answered with the key.
answer_question() { gui_answer_box "no question before replacing other.3d" "$1"; }

gui_start_with_walls "$prog"

gui_step "Speichern unter ~/work/Haus, without an extension"
save_typed "~/work/Haus"
gui_until 4 test -s "$work/Haus.3d" || gui_dialog_return_again '^Speichern unter$'
gui_until 10 test -s "$work/Haus.3d" || gui_fail "the drawing was not saved as Haus.3d"
[ -e "$work/Haus" ] && gui_fail "the drawing was saved without the extension"
gui_until 10 gui_not_shown '^Speichern unter$' || gui_fail "the save dialog stays open"

gui_step "Speichern unter other.3d, No, the dialog again, cancelled"
save_typed "~/work/other.3d"
answer_question alt+n
again=$(gui_wait_window '^Speichern unter$') || gui_fail "No does not bring the save dialog back"
xdotool windowfocus --sync "$again" 2>/dev/null; gui_key Escape
gui_until 10 gui_not_shown '^Speichern unter$' || gui_fail "the save dialog stays open"
[ "$(md5sum <"$work/other.3d")" = "$original" ] || gui_fail "other.3d was replaced without the user's yes"
[ -e "$work/other.S3D" ] && gui_fail "a backup of other.3d was made without a save"

gui_step "Speichern unter other.3d, Yes"
save_typed "~/work/other.3d"
answer_question alt+j
replaced() { [ "$(md5sum <"$work/other.3d")" != "$original" ]; }
gui_until 10 replaced || gui_fail "Yes did not replace other.3d"
[ "$(md5sum <"$work/other.S3D")" = "$original" ] || gui_fail "the backup is not the previous other.3d"
case "$(xdotool getwindowname "$gui_win")" in other.3d*) ;; *) gui_fail "the drawing is not named other.3d" ;; esac

gui_step "Datei > Beenden"
gui_quit_ok
echo "saved as Haus.3d; other.3d kept after No, replaced after Yes"

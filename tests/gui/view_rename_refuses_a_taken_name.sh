#!/usr/bin/env bash
# Two named views of the sample house, "eins" from the top and "zwei" from
# the front (Transformation > Namen > Namen ..., Neu). Renaming "eins" to
# "Zwei" (another view's name, in another case) is refused with a message
# and the rename dialog stays open for another name; after Abbrechen, "eins"
# still brings the top view back.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin drawing -- "$@"
gui_open_house "$prog" "$drawing" "the house opens in the top view"
gui_keep_view top

# named NAME: the current view kept under the name (Neu), the dialog closed.
named() {
  gui_names_dialog
  gui_type "$1"
  gui_key alt+n
  gui_window_shown "Benannte Ansichten" || gui_fail "the dialog ended on Neu"
  gui_key Escape
  gui_until 10 gui_not_shown "Benannte Ansichten" || gui_fail "the dialog stays open after Schließen"
}

gui_step "the top view named \"eins\""
named eins

gui_step "Transformation: Vorne, named \"zwei\""
gui_front_view top 2000
named zwei

gui_step "\"eins\" renamed \"Zwei\": refused, the rename dialog stays open"
gui_names_dialog
gui_key Down  # the first of the list: EINS
gui_rename_dialog
gui_type "Zwei"
gui_key Return
gui_answer_box "the taken name is not refused with a message"
gui_window_shown "^Umbenennen$" || gui_fail "the rename dialog ended on the refused name"
xdotool windowfocus --sync "$gui_rename" 2>/dev/null; gui_settle
gui_key Escape
gui_until 10 gui_not_shown "^Umbenennen$" || gui_fail "the rename dialog stays open after Abbrechen"
xdotool windowfocus --sync "$gui_dialog" 2>/dev/null; gui_settle
gui_key Escape
gui_until 10 gui_not_shown "Benannte Ansichten" || gui_fail "the dialog stays open after Schließen"

gui_step "\"eins\" recalled (Aktivieren) shows the top view"
gui_named_view_recalled eins top

gui_step "Datei > Beenden, Nein"
gui_quit_answering alt+n
gui_wait_exit 20
[ "$gui_rc" -eq 0 ] || gui_fail "the program ended with $gui_rc"
exit 0

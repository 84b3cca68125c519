#!/usr/bin/env bash
# Two sections of the sample house, defined with the mouse under the default
# name "SCHNITT"; the first renamed "Nord" in Transformation > Schnitte >
# Schnitte ... (Umbenennen). Renaming the second to "nord" (the first's
# name in another case) is refused with a message and the rename dialog
# stays open; another name is then taken.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin drawing -- "$@"
gui_open_house "$prog" "$drawing" "the house opens in the top view"
WIDTH=$gui_w; HEIGHT=$gui_h
gui_until 10 gui_view_shows_more_than 2000 || gui_fail "the house does not fill the view"
gui_keep_view plan

# section: Drauf, the section button, its line across the house, a point
# behind it, F1.
section() {
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
  gui_key Escape; gui_key Escape
  gui_key alt+t; gui_key d
  gui_until 30 gui_view_differs_from plan -lt 50 || gui_fail "the top view does not come back"
  vx=$((WIDTH / 2)); vy=$((HEIGHT / 2))
  gui_section_defined $((vx - 450)) $vy $((vx + 450)) $vy $vx $((vy - 200))
  gui_until 30 gui_view_differs_from plan -gt 50 || gui_fail "the section is not shown"
}
# sections_dialog: Transformation > Schnitte > Schnitte ... by keys, focused.
sections_dialog() {
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
  gui_key Escape; gui_key Escape
  gui_key alt+t; gui_key s; gui_key s
  dialog=$(gui_wait_window "^Schnitte$") || gui_fail "no dialog of the sections"
  xdotool windowfocus --sync "$dialog" 2>/dev/null; gui_settle
}

gui_step "a section defined, renamed \"Nord\""
section
sections_dialog
gui_rename_dialog
gui_type "Nord"
gui_key Return
gui_until 10 gui_not_shown "^Umbenennen$" || gui_fail "the rename to a free name is refused"
xdotool windowfocus --sync "$dialog" 2>/dev/null; gui_settle
gui_key Escape
gui_until 10 gui_not_shown "^Schnitte$" || gui_fail "the dialog stays open after Abbrechen"

gui_step "a second section defined, renamed \"nord\": refused, the rename dialog stays open"
section
sections_dialog
gui_rename_dialog
gui_type "nord"
gui_key Return
gui_answer_box "the taken name is not refused with a message"
gui_window_shown "^Umbenennen$" || gui_fail "the rename dialog ended on the refused name"

gui_step "\"Süd\" taken in the same dialog"
xdotool windowfocus --sync "$gui_rename" 2>/dev/null; gui_settle
gui_key ctrl+a
gui_type "Sued"
gui_key Return
gui_until 10 gui_not_shown "^Umbenennen$" || gui_fail "the rename to a free name is refused"
gui_window_shown '^Tirk3d$' && gui_fail "a free name is told as taken"
xdotool windowfocus --sync "$dialog" 2>/dev/null; gui_settle
gui_key Escape
gui_until 10 gui_not_shown "^Schnitte$" || gui_fail "the dialog stays open after Abbrechen"

gui_step "Datei > Beenden, Nein"
gui_quit_answering alt+n
gui_wait_exit 20
[ "$gui_rc" -eq 0 ] || gui_fail "the program ended with $gui_rc"
exit 0

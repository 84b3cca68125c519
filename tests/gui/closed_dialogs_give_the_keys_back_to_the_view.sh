#!/usr/bin/env bash
# A modal dialog that closes gives the keyboard back to the view, with no
# window manager to hand it back and no focus given from outside: Return
# after "Texteingabe" places the text, the storey choice ended with Escape
# opens again by its key typed into the view, and so does the storey
# management, opened from the menu and ended with Escape; the grid's and
# the origin's dialogs, which stay open with their commands, give it back
# as Escape ends them.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"
gui_start "$prog" 2>>"$gui_home/stderr.txt"

gui_step "the text typed into Texteingabe, OK, and Return in the view places it"
gui_click 22 $((80 + 48 * 2)); gui_click 70 $((gui_h - 22))
gui_text_dialog_at 400 300 Flur
gui_key alt+o
gui_until 10 gui_not_shown '^Texteingabe$' || gui_fail "the text dialog stays open"
gui_until 5 gui_keys_with_the_main_window || gui_fail "the keyboard stays away from the main window after Texteingabe"
gui_keep_view before-text
gui_move 420 320
gui_key Return
gui_until 10 gui_view_differs_from before-text -gt 5 || gui_fail "Return after Texteingabe places no text ($changed pixels changed)"
gui_key Escape

# escaped TITLE WHAT KEY...: the keys open the dialog TITLE, Escape ends it
# and the keyboard comes back to the main window; WHAT names the dialog in
# the failures.
escaped() {
  local title=$1 what=$2 dlg
  shift 2
  gui_key "$@"
  dlg=$(gui_wait_window "$title") || gui_fail "$* opens no $what"
  xdotool windowfocus --sync "$dlg" 2>/dev/null; gui_settle; gui_key Escape
  gui_until 10 gui_not_shown "$title" || gui_fail "Escape does not end the $what"
  gui_until 5 gui_keys_with_the_main_window || gui_fail "the keyboard stays away from the main window after the $what"
}

gui_step "Geschossauswahl by h, ended with Escape, comes again by h"
gui_move 700 500
escaped '^Geschossauswahl$' "storey choice" h
escaped '^Geschossauswahl$' "storey choice the second time" h

gui_step "Einstellungen > Geschosse, ended with Escape, comes again by the menu's keys"
escaped '^GeschossVerwaltung$' "storey management" alt+e g
escaped '^GeschossVerwaltung$' "storey management the second time" alt+e g
gui_step "Einstellungen > Raster and > Nullpunkt, each ended with Escape"
escaped '^Raster festlegen$' "grid dialog" alt+e r
escaped '^Nullpunkt festlegen$' "origin dialog" alt+e n
gui_quiet "$gui_home/stderr.txt" "with the dialogs"
gui_quit_answering alt+n
gui_wait_exit 20
exit 0

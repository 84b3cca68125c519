#!/usr/bin/env bash
# Datei > Druckereinrichtung opens the toolkit's print dialog on the one page
# the view prints: "Alle Seiten" chosen and the range field empty, not a
# range "0-" of pages that do not exist. Read off the dialog's pixels: the
# chosen round button has the selection's blue ring, the range field text.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"
cd "$gui_home" || exit 1
gui_start "$prog"

# Places in the dialog (771 x 516 on the test display): the rings of the
# round buttons "Alle Seiten" and "Seiten:", the inside of the range field.
ring_all=(35 360); ring_range=(35 422); field=(119 417 150 20)
blue() { local c; c=$("$PROBE" pixel "$1" "$2") && [ $((16#${c:4:2})) -gt $((16#${c:0:2} + 80)) ]; }

for round in 1 2; do
  gui_step "Datei > Druckereinrichtung ($round)"
  dlg=$(gui_file_menu_dialog e '^Drucken$') || gui_fail "no print dialog"
  eval "$(xdotool getwindowgeometry --shell "$dlg")"
  echo "   dialog ${WIDTH}x${HEIGHT}"
  blue $((X + ring_all[0])) $((Y + ring_all[1])) || gui_fail "'Alle Seiten' is not chosen"
  blue $((X + ring_range[0])) $((Y + ring_range[1])) && gui_fail "a range of pages is chosen"
  colours=$("$PROBE" colours $((X + field[0])) $((Y + field[1])) "${field[2]}" "${field[3]}")
  [ "$colours" -le 2 ] || gui_fail "the range field holds a text ($colours colours)"
  xdotool windowfocus --sync "$dlg" 2>/dev/null; gui_key Escape
  gui_until 10 gui_not_shown '^Drucken$' || gui_fail "the print dialog stays open"
done

gui_step "Datei > Beenden"
gui_quit
exit "$gui_rc"

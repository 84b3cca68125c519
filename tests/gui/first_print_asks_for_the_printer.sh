#!/usr/bin/env bash
# A new user's first print of the rendered house, no printer chosen yet:
# Export > Drucken, F1 brings up the printer dialog instead of printing
# nowhere without a word. Escape there prints nothing and leaves the
# program as it was; F1 again and the printer "In Datei drucken" with the
# button "Drucken" prints the page into Ausgabe.pdf (the folder the program
# runs in), where poppler finds the lit house. The toolkit does not complain.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"
gui_house_in_projects
pdf="$work/Ausgabe.pdf"

gui_step "the sample house opened, the render menu, Ansicht > Rendern"
gui_start_drawing "$prog" "$work/haus.3d" 2>"$gui_home/errors.log"
gui_resize 1280 1000
gui_render_menu
gui_render_display

gui_step "Export > Drucken, F1: the printer dialog, left with Escape"
gui_print_the_render_view
dlg=$(gui_wait_window '^Drucken$' 20) || gui_fail "no printer dialog at the first print"
xdotool windowfocus --sync "$dlg" 2>/dev/null; gui_key Escape
gui_until 10 gui_not_shown '^Drucken$' || gui_fail "the printer dialog stays open"
kill -0 "$gui_pid" 2>/dev/null || gui_fail "the program ended"
[ -z "$(ls -A "$work" | grep -v '^haus\.3d$')" ] || gui_fail "something was printed after Escape: $(ls "$work")"

gui_step "F1 again: In Datei drucken, Drucken"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_move $((gui_w / 2)) $((gui_h / 2)); gui_key F1
dlg=$(gui_wait_window '^Drucken$' 20) || gui_fail "no printer dialog at the second print"
gui_print_into_file_in "$dlg"
gui_until 60 test -s "$pdf" || gui_fail "no PDF printed"
gui_quiet "$gui_home/errors.log" "while printing"

gui_step "poppler reads the page"
pdftoppm -r 30 -gray -singlefile "$pdf" "$gui_home/druck" || gui_fail "pdftoppm does not read the PDF"
gui_page_shows_the_house "$gui_home/druck.pgm"

gui_step "Datei > Beenden"
gui_quit
exit "$gui_rc"

#!/usr/bin/env bash
# The rendered house printed into a PostScript file, as a new user sets it
# up: Datei > Druckereinrichtung, the printer "In Datei drucken" with the
# output format Postscript (its file Ausgabe.ps in the folder the program
# runs in), then the render menu, Ansicht > Rendern, Export > Drucken, F1.
# The program stays, the toolkit does not complain, and Ghostscript reads
# an A4 page that shows the lit house.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"
gui_house_in_projects
ps="$work/Ausgabe.ps"

gui_step "the sample house opened"
gui_start_drawing "$prog" "$work/haus.3d" 2>"$gui_home/errors.log"
gui_resize 1280 1000

gui_step "Datei > Druckereinrichtung: In Datei drucken, Ausgabeformat Postscript, Drucken"
gui_choose_the_file_printer postscript

gui_step "the render menu, Ansicht > Rendern, Export > Drucken, F1"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_render_menu
gui_render_display
gui_print_the_render_view
gui_until 60 test -s "$ps" || gui_fail "no PostScript file printed"
kill -0 "$gui_pid" 2>/dev/null || gui_fail "the program ended while printing"
gui_quiet "$gui_home/errors.log" "while printing"

gui_step "Ghostscript reads the page"
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r30 -sOutputFile="$gui_home/druck.pgm" "$ps" ||
  gui_fail "Ghostscript does not read the printed file"
gui_page_shows_the_house "$gui_home/druck.pgm"
# A4 at 30 dots an inch.
[ "$page_w" -ge 247 ] && [ "$page_w" -le 249 ] && [ "$page_h" -ge 350 ] && [ "$page_h" -le 352 ] ||
  gui_fail "the page is not A4 ($page_w x $page_h)"

gui_step "Datei > Beenden"
gui_quit
exit "$gui_rc"

#!/usr/bin/env bash
# The page margins chosen in Datei > Seite einrichten place the printed
# picture: the printer "In Datei drucken" (Datei > Druckereinrichtung,
# its file Ausgabe.pdf in the folder the program runs in), the left and the
# top margin 60 mm in the page setup, then the rendered house printed
# (Export > Drucken, F1). The picture, centred across the room left between
# the margins (60 and 10 mm), spans from 60 to 200 mm of the A4 sheet, as
# poppler's raster of the page shows.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"
gui_house_in_projects
pdf="$work/Ausgabe.pdf"

gui_step "the sample house opened"
gui_start_drawing "$prog" "$work/haus.3d" 2>"$gui_home/errors.log"
gui_resize 1280 1000

gui_step "Datei > Druckereinrichtung: In Datei drucken, Drucken"
gui_choose_the_file_printer

gui_step "Datei > Seite einrichten: left and top margin 60 mm, OK"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
# "Seite einrichten ..." has no letter of its own: the entry clicked.
xdotool key alt+d; gui_settle
xdotool mousemove --window "$gui_win" 89 189 click 1; gui_settle
dlg=$(gui_wait_window '^Seiten-Einstellungen$' 10) || gui_fail "no page setup"
xdotool windowfocus --sync "$dlg" 2>/dev/null
# In the dialog: the fields "Linker Rand (mm)" and "Oberer Rand (mm)", OK.
xdotool mousemove --window "$dlg" 189 144 click 1; gui_key ctrl+a; gui_type 60
xdotool mousemove --window "$dlg" 189 181 click 1; gui_key ctrl+a; gui_type 60
xdotool mousemove --window "$dlg" 422 243 click 1; gui_settle
gui_until 10 gui_not_shown '^Seiten-Einstellungen$' || gui_fail "the page setup stays open"

gui_step "the render menu, Ansicht > Rendern, Export > Drucken, F1"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_render_menu
gui_render_display
gui_print_the_render_view
gui_until 60 test -s "$pdf" || gui_fail "no PDF printed"
gui_quiet "$gui_home/errors.log" "while printing"

gui_step "poppler's raster: the picture between 60 and 200 mm"
pdftoppm -r 30 -gray -singlefile "$pdf" "$gui_home/druck" || gui_fail "pdftoppm does not read the PDF"
span=$(/usr/bin/python3 -c '
import sys
d = open(sys.argv[1], "rb").read()
# PGM: magic, width, height, maxval, then the pixels.
parts = d.split(maxsplit=4)
w, h, px = int(parts[1]), int(parts[2]), parts[4]
cols = [x for x in range(w) if any(px[y * w + x] < 128 for y in range(h))]
rows = [y for y in range(h) if any(px[y * w + x] < 128 for x in range(w))]
mm = 25.4 / 30
print("%.0f %.0f %.0f" % (cols[0] * mm, (cols[-1] + 1) * mm, rows[0] * mm))' "$gui_home/druck.pgm") ||
  gui_fail "the printed page cannot be read"
echo "   picture from $span mm (left, right, top)"
set -- $span
[ "$1" -ge 58 ] && [ "$1" -le 62 ] || gui_fail "the picture begins at $1 mm, not at the left margin of 60 mm"
[ "$2" -ge 198 ] && [ "$2" -le 202 ] || gui_fail "the picture ends at $2 mm, not at the right margin 10 mm from the edge"
[ "$3" -ge 58 ] || gui_fail "the picture begins $3 mm from the top, above the top margin of 60 mm"

gui_step "Datei > Beenden"
gui_quit
exit "$gui_rc"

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
work="$gui_home/Projekte"
mkdir -p "$work"
cd "$work" || exit 1
cp "$(dirname "$0")/../../samples/haus.3d" "$work/haus.3d"
ps="$work/Ausgabe.ps"

gui_step "the sample house opened"
gui_start_drawing "$prog" "$work/haus.3d" 2>"$gui_home/errors.log"
gui_resize 1280 1000

gui_step "Datei > Druckereinrichtung: In Datei drucken, Ausgabeformat Postscript, Drucken"
dlg=$(gui_file_menu_dialog e '^Drucken$') || gui_fail "no print dialog"
xdotool windowfocus --sync "$dlg" 2>/dev/null
# In the dialog (771 x 516): the list's only row, the round button
# "Postscript" of the output format, the button "Drucken".
xdotool mousemove --window "$dlg" 100 86 click 1; gui_settle
xdotool mousemove --window "$dlg" 611 296 click 1; gui_settle
xdotool mousemove --window "$dlg" 703 486 click 1; gui_settle
gui_until 10 gui_not_shown '^Drucken$' || gui_fail "the print dialog stays open"

gui_step "the render menu, Ansicht > Rendern, Export > Drucken, F1"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_render_menu
gui_render_display
gui_left 5; gui_bottom 3
gui_move $((gui_w / 2)) $((gui_h / 2)); gui_key F1
gui_until 60 test -s "$ps" || gui_fail "no PostScript file printed"
kill -0 "$gui_pid" 2>/dev/null || gui_fail "the program ended while printing"
gui_quiet "$gui_home/errors.log" "while printing"

gui_step "Ghostscript reads the page"
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r30 -sOutputFile="$gui_home/druck.pgm" "$ps" ||
  gui_fail "Ghostscript does not read the printed file"
page=$(/usr/bin/python3 -c '
import sys
d = open(sys.argv[1], "rb").read()
# PGM: magic, width, height, maxval (Ghostscript puts a comment line
# between them), then the pixels.
head, at = [], 0
while len(head) < 4:
    line_end = d.index(b"\n", at)
    line = d[at:line_end]
    at = line_end + 1
    if not line.startswith(b"#"):
        head += line.split()
w, h, px = int(head[1]), int(head[2]), d[at:]
print(w, h, sum(1 for v in px if v < 240), sum(1 for v in px if 24 < v < 240))' "$gui_home/druck.pgm") ||
  gui_fail "the printed page cannot be read"
echo "   page width, height, inked and lit pixels: $page"
set -- $page
# A4 at 30 dots an inch.
[ "$1" -ge 247 ] && [ "$1" -le 249 ] && [ "$2" -ge 350 ] && [ "$2" -le 352 ] || gui_fail "the page is not A4 ($1 x $2)"
[ "$3" -gt $(($1 * $2 / 100)) ] || gui_fail "the printed page is blank ($3 pixels inked)"
[ "$4" -gt $(($1 * $2 / 200)) ] || gui_fail "the printed page does not show the rendered house ($4 pixels lit)"

gui_step "Datei > Beenden"
gui_quit
exit "$gui_rc"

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
work="$gui_home/Projekte"
mkdir -p "$work"
cd "$work" || exit 1
cp "$(dirname "$0")/../../samples/haus.3d" "$work/haus.3d"
pdf="$work/Ausgabe.pdf"

gui_step "the sample house opened, the render menu, Ansicht > Rendern"
gui_start_drawing "$prog" "$work/haus.3d" 2>"$gui_home/errors.log"
gui_resize 1280 1000
gui_render_menu
gui_render_display

gui_step "Export > Drucken, F1: the printer dialog, left with Escape"
gui_left 5; gui_bottom 3
gui_move $((gui_w / 2)) $((gui_h / 2)); gui_key F1
dlg=$(gui_wait_window '^Drucken$' 20) || gui_fail "no printer dialog at the first print"
xdotool windowfocus --sync "$dlg" 2>/dev/null; gui_key Escape
gui_until 10 gui_not_shown '^Drucken$' || gui_fail "the printer dialog stays open"
kill -0 "$gui_pid" 2>/dev/null || gui_fail "the program ended"
[ -z "$(ls -A "$work" | grep -v '^haus\.3d$')" ] || gui_fail "something was printed after Escape: $(ls "$work")"

gui_step "F1 again: In Datei drucken, Drucken"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_move $((gui_w / 2)) $((gui_h / 2)); gui_key F1
dlg=$(gui_wait_window '^Drucken$' 20) || gui_fail "no printer dialog at the second print"
xdotool windowfocus --sync "$dlg" 2>/dev/null
# In the dialog (771 x 516): the list's only row, the button "Drucken".
xdotool mousemove --window "$dlg" 100 86 click 1; gui_settle
xdotool mousemove --window "$dlg" 703 486 click 1; gui_settle
gui_until 60 test -s "$pdf" || gui_fail "no PDF printed"
gui_quiet "$gui_home/errors.log" "while printing"

gui_step "poppler reads the page"
pdftoppm -r 30 -gray -singlefile "$pdf" "$gui_home/druck" || gui_fail "pdftoppm does not read the PDF"
inked=$(/usr/bin/python3 -c '
import sys
d = open(sys.argv[1], "rb").read()
# PGM: magic, width, height, maxval, then the pixels.
parts = d.split(maxsplit=4)
w, h, px = int(parts[1]), int(parts[2]), parts[4]
print(w * h, sum(1 for v in px if v < 240), sum(1 for v in px if 24 < v < 240))' "$gui_home/druck.pgm") ||
  gui_fail "the printed page cannot be read"
echo "   printed page pixels, inked and lit: $inked"
set -- $inked
[ "$2" -gt $(($1 / 100)) ] || gui_fail "the printed page is blank ($2 of $1 pixels inked)"
[ "$3" -gt $(($1 / 200)) ] || gui_fail "the printed page does not show the rendered house ($3 of $1 pixels lit)"

gui_step "Datei > Beenden"
gui_quit
exit "$gui_rc"

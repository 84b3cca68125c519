#!/usr/bin/env bash
# Einstellungen > Ebenen opens "Ebenenverwaltung". On "Ebenenattribute" the
# button Neu makes a layer whose name is then typed into its name cell; on
# "Ebenen ein/aus" a click on the box of the bundle " Alle Eingeblendeten"
# switches it off, and OK takes the walls out of the view; "Alle ein" and
# Anwenden bring them back at once, with the sheet still open. The drawing saved
# afterwards carries the typed name. The sheet's controls are clicked where
# they lie in the sheet (its layout on the test display).
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"
gui_start_with_walls "$prog"

gui_step "Einstellungen > Ebenen"
xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key alt+e e
sheet=$(gui_wait_window "Ebenenverwaltung") || gui_fail "no layer sheet"
gui_settle
sheet_click() { xdotool mousemove --window "$sheet" "$1" "$2" click "${3:-1}"; gui_settle; }

gui_step "Ebenenattribute: Neu, and the new layer renamed"
sheet_click 323 25     # the tab "Ebenenattribute"
sheet_click 53 373     # Neu: a second row, its number cell current
sheet_click 309 117    # the name cell of that row: editing starts
gui_key ctrl+a; gui_type "Innenwand"; gui_key Return

gui_step "Ebenen ein/aus: the bundle of the shown layers off, OK"
sheet_click 189 25     # the tab "Ebenen ein/aus"
sheet_click 51 81      # the box of " Alle Eingeblendeten"
sheet_click 537 419    # OK
gui_until 10 gui_not_shown "Ebenenverwaltung" || gui_fail "the sheet stays open"
walls_gone() { [ "$(gui_view_pixels)" -lt $((walls - 500)) ]; }
gui_until 10 walls_gone || gui_fail "the walls are still shown ($(gui_view_pixels) pixels)"
echo "view pixels with the bundle off $(gui_view_pixels)"

# Anwenden shows the change at once, with the sheet still open (moved off
# the walls); OK then leaves the view as Neuzeichnen draws it.
gui_step "Ebenen ein/aus: Alle ein, Anwenden"
xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key alt+e e
sheet=$(gui_wait_window "Ebenenverwaltung") || gui_fail "no layer sheet the second time"
xdotool windowmove --sync "$sheet" $((gui_x + 620)) $((gui_y + 100)); gui_settle
wall_pixels() { gui_move $((gui_w + 50)) $((gui_h + 50)); "$PROBE" count $((gui_x + 280)) $((gui_y + 230)) 340 290 FFFFFF; }
hidden=$(wall_pixels)
sheet_click 523 65     # Alle ein
sheet_click 351 419    # Anwenden
walls_back() { [ "$(wall_pixels)" -gt $((hidden + 500)) ]; }
gui_until 10 walls_back || gui_fail "Anwenden does not show the walls again ($hidden, $(wall_pixels) pixels)"
gui_window_shown "Ebenenverwaltung" || gui_fail "Anwenden closed the sheet"
sheet_click 537 419    # OK
gui_until 10 gui_not_shown "Ebenenverwaltung" || gui_fail "the sheet stays open"
gui_keep_view applied
xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key alt+a; gui_key n
gui_until 10 gui_view_differs_from applied -lt 1 || gui_fail "Neuzeichnen changes $changed pixels of the view after the sheet"

gui_step "the saved drawing carries the new name"
mkdir -p "$gui_home/work"
gui_save_as "$gui_home/work/ebenen.3d"
name=$(printf 'Innenwand' | iconv -t UTF-16LE | od -An -tx1 | tr -d ' \n')
od -An -tx1 -v "$gui_home/work/ebenen.3d" | tr -d ' \n' | grep -q "$name" || gui_fail "the name is not in the drawing"
gui_quit_ok
exit 0

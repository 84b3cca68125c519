#!/usr/bin/env bash
# A room traced inside four walls, then Flächenberechnung > Flächendaten
# editieren: a click on the room opens its sheet "Flächendaten editieren",
# the room number typed into it and OK give the room that number; the view
# then looks as Neuzeichnen draws it (the room's fill below a text: the
# hatches are switched on in Einstellungen > Bildschirmanzeigen first, so
# that the room is drawn with its fill, solid by default). A second
# number is given the same way and taken back with the top bar's undo; the
# saved drawing holds the first.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog -- "$@"
gui_save_in_work raum.3d
gui_start "$prog"

gui_step "Einstellungen > Bildschirmanzeigen: mit Flächenschraffur"
xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key alt+e; gui_key b
dlg=$(gui_wait_window '^Bildschirmanzeigen$') || gui_fail "no dialog for the display settings"
gui_settle
# The second check box of "Allgemein", then OK.
xdotool mousemove --window "$dlg" 19 61 click 1; gui_settle
xdotool mousemove --window "$dlg" 213 396 click 1; gui_settle
gui_until 10 gui_not_shown '^Bildschirmanzeigen$' || gui_fail "the display settings stay open"

gui_step "four walls and the room traced inside them"
gui_draw_walls
gui_click 22 $((80 + 48 * 3)); gui_click 70 $((gui_h - 22)); gui_screen_holds
gui_click 1040 $((gui_h - 57)); gui_key Home; gui_key Down; gui_key Return
gui_click 450 370
gui_key F1
# The room is drawn with its fill: a part of it away from its label is
# mostly not white.
fill_pixels() { gui_move $((gui_w + 50)) $((gui_h + 50)); "$PROBE" count $((gui_x + 480)) $((gui_y + 420)) 90 60 FFFFFF; }
filled() { [ "$(fill_pixels)" -gt 4000 ]; }
gui_until 10 filled || gui_fail "the room is drawn without its fill ($(fill_pixels) of 5400 pixels)"

edit_number() {
  # The fifth button of the area group: Flächendaten editieren.
  gui_click $((70 + 48 * 4)) $((gui_h - 22)); gui_screen_holds
  # On the room's label block.
  gui_room_number 452 372 "$1"
}

gui_step "a text inside the room"
gui_click 22 $((80 + 48 * 2)); gui_click 70 $((gui_h - 22))
gui_place_text 330 300 Wohnen
gui_click 22 $((80 + 48 * 3))

gui_step "Flächendaten editieren: Raumnummer 0.17"
edit_number "0.17"
# The edited room is drawn as a full redraw draws it: its fill lies below
# the text and the walls.
gui_keep_view edited
xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key alt+a; gui_key n
gui_until 10 gui_view_differs_from edited -lt 1 || gui_fail "Neuzeichnen changes $changed pixels of the edited room's view"

gui_step "Flächendaten editieren: Raumnummer 2.04"
edit_number "2.04"
gui_step "Rückgängig in the top bar"
gui_click 94 37

gui_step "Datei > Speichern unter"
gui_save_as "$saved"
census=$(gui_census "$saved")
echo "$census" | grep '^room' | sed 's/^/   /'
[ "$(echo "$census" | grep '^rooms')" = "rooms 1" ] || gui_fail "the saved drawing holds no single room"
[ "$(echo "$census" | grep '^room number')" = "room number 0.17" ] ||
  gui_fail "the saved room does not carry the number typed first"

# Marking the room (Flächenparameter Neu, a pick and no F1) changes nothing:
# the saved drawing stays unchanged, and the program ends without asking.
gui_step "Flächenparameter Neu: the room marked"
gui_click $((70 + 48 * 3)) $((gui_h - 22))
gui_click 452 372
case "$(xdotool getwindowname "$gui_win")" in "*"*) gui_fail "marking the room marks the drawing as changed" ;; esac
xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key Escape; gui_key Escape
gui_quit
exit "$gui_rc"

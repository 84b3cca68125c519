#!/usr/bin/env bash
# Hilfsfunktionen > Cursorwinkel ... opens "Koordinatenwinkel" with its angle
# field focused and its value (0) selected: "36" typed at once and Return
# turn the cross-hair by 36 degrees, as the angle button at the foot of the
# left tool bar shows. Typed into the old value it would read 360 or 036: a
# whole or no turn, the level cross.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"
gui_start "$prog"
# The angle button: the bottom left corner of the window.
angle_button() { echo "$gui_x" $((gui_y + gui_h - 44)) 46 44; }
angle_shot="$gui_home/level.png"

gui_step "the level cross-hair"
gui_screen_settles || gui_fail "the screen does not settle"
"$PROBE" save "$angle_shot" || gui_fail "no screenshot"

gui_step "Hilfsfunktionen > Cursorwinkel ..., 36 typed at once, Return"
gui_key alt+f c
dialog=$(gui_wait_window "^Koordinatenwinkel$") || gui_fail "no dialog of the coordinate angle"
xdotool windowfocus --sync "$dialog" 2>/dev/null; gui_settle
gui_type "36"
gui_key Return
gui_until 10 gui_not_shown "^Koordinatenwinkel$" || gui_fail "the dialog stays open after Return"

gui_step "the cross-hair turned"
turned() { changed=$("$PROBE" diff "$angle_shot" $(angle_button)); [ "$changed" -gt 40 ]; }
gui_until 10 turned || gui_fail "the angle button is not turned by the typed angle ($changed pixels differ)"
echo "pixels of the angle button changed: $changed"

gui_step "Datei > Beenden"
gui_quit
[ "$gui_rc" -eq 0 ] || gui_fail "the program ended with $gui_rc"
exit 0

#!/usr/bin/env bash
# A room of four walls drawn with the mouse, then Flächenberechnung >
# Flächeneingabe with the mode "Wand P" (the outline traced along the walls
# around a clicked point): a click inside the room traces it, F1 leaves its
# label where it was made. The room appears in the view; the saved drawing
# holds one room whose outline encloses the area inside the walls and whose
# label shows that area.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog -- "$@"
gui_save_in_work raum.3d
gui_start "$prog"

gui_step "four walls"
gui_draw_walls
walls=$(gui_view_pixels)

gui_step "Flächeneingabe, mode Wand P, a click inside the room"
# The left bar's fourth group, the bottom bar's first button; the mode in
# the first row of the parameter bar.
gui_click 22 $((80 + 48 * 3)); gui_click 70 $((gui_h - 22)); gui_screen_holds
gui_click 1040 $((gui_h - 57)); gui_key Home; gui_key Down; gui_key Return
gui_click 450 370
gui_key F1
traced=$(gui_view_pixels)
echo "   view pixels: walls $walls, with the room $traced"
# The room's label texts.
[ "$traced" -gt $((walls + 50)) ] || gui_fail "the room does not appear ($walls, $traced)"

gui_step "Datei > Speichern unter"
gui_save_as "$saved"
census=$(gui_census "$saved")
echo "$census" | grep '^room' | sed 's/^/   /'
[ "$(echo "$census" | grep '^rooms')" = "rooms 1" ] || gui_fail "the saved drawing holds no single room"
read -r area inside label <<<"$(echo "$census" | sed -n 's/^room area \([0-9.]*\) walls inside \([0-9.]*\) label \(.*\)$/\1 \2 \3/p')"
# The traced outline runs along the walls' inner faces.
awk -v a="$area" -v b="$inside" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(b > 1 && d < 1e-6 * b) }' ||
  gui_fail "the room's area $area is not the area inside the walls $inside"
# The label gives the area in square metres with two decimals.
expected=$(awk -v a="$area" 'BEGIN { printf "%.2f", a }')
case "$label" in *"$expected"*) ;; *) gui_fail "the label '$label' does not show the area $expected" ;; esac
gui_quit
exit "$gui_rc"

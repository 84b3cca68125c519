#!/usr/bin/env bash
# A DXF file read into the drawing with the real mouse and keyboard:
# Bibliotheksfunktionen's DXF import, the file chosen through the bar's
# "Datei:" button, a click in the view reads it and shows the mapping dialog
# "DXF-Import" (its grids list the file's line type and colour), "Weiter",
# the outline follows the mouse, a second click places the import, which
# appears in the view at once. The saved drawing holds the file's four lines,
# its face and its placed block, which, opened again, is placed by the name
# of its definition.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog -- "$@"

work="$gui_home/work"
mkdir -p "$work"
cd "$work" || gui_fail "no work folder"
g() { printf '%s\n%s\n' "$1" "$2"; }
{
  g 0 SECTION; g 2 TABLES; g 0 TABLE; g 2 LAYER; g 0 LAYER; g 2 GRUNDRISS; g 62 1; g 6 DASHED; g 0 ENDTAB; g 0 ENDSEC
  g 0 SECTION; g 2 BLOCKS; g 0 BLOCK; g 2 TISCH; g 10 0; g 20 0
  g 0 LINE; g 8 GRUNDRISS; g 62 3; g 10 0; g 20 0; g 11 2; g 21 1; g 0 ENDBLK; g 0 ENDSEC
  g 0 SECTION; g 2 ENTITIES
  for seg in "0 0 20 0" "20 0 20 10" "20 10 0 10" "0 10 0 0"; do
    set -- $seg
    g 0 LINE; g 8 GRUNDRISS; g 62 3; g 10 "$1"; g 20 "$2"; g 11 "$3"; g 21 "$4"
  done
  g 0 3DFACE; g 8 GRUNDRISS; g 10 0; g 20 0; g 11 20; g 21 0; g 12 20; g 22 10; g 13 0; g 23 10
  g 0 INSERT; g 8 GRUNDRISS; g 2 TISCH; g 10 5; g 20 5
  g 0 ENDSEC; g 0 EOF
} >"$work/plan.dxf"

gui_start "$prog"
gui_resize 1280 1000

gui_step "the DXF import of the library functions, the file through the bar's Datei: button"
# The bar may still be on its way when the button is clicked: then again.
dlg=""
for _ in 1 2 3; do
  gui_left 10
  gui_bottom 8
  gui_click 557 $((gui_h - 54))
  dlg=$(gui_wait_window '^Öffnen DXF-Datei$' 5) && break
done
[ -n "$dlg" ] || gui_fail "no file dialog"
xdotool windowfocus --sync "$dlg" 2>/dev/null
gui_key ctrl+a; gui_type "$(gui_dialog_name "$work/plan.dxf")"; gui_key Return
gui_until 4 gui_not_shown '^Öffnen DXF-Datei$' || gui_dialog_return_again '^Öffnen DXF-Datei$'
gui_until 10 gui_not_shown '^Öffnen DXF-Datei$' || gui_fail "the file dialog stays open"
gui_step "a click in the view reads the file"
gui_click 300 300
map=$(gui_wait_window '^DXF-Import$' 20) || gui_fail "no mapping dialog"
# "Weiter" at its place in the dialog's 220 x 247 units: its middle at 177, 208.
eval "$(xdotool getwindowgeometry --shell "$map" | sed 's/^X=/mx=/; s/^Y=/my=/; s/^WIDTH=/mw=/; s/^HEIGHT=/mh=/; /^SCREEN/d; /^WINDOW/d')"
xdotool mousemove $((mx + mw * 177 / 220)) $((my + mh * 208 / 247)) click 1; gui_settle
gui_until 10 gui_not_shown '^DXF-Import$' || gui_fail "the mapping dialog stays open"
gui_step "the outline follows the mouse; a click near the right edge places it"
empty=$(gui_view_pixels)
gui_move 1100 400
gui_click 1100 400
gui_wait_change 10 "$empty" gui_view_pixels || gui_fail "the import does not appear"
gui_step "the saved drawing"
saved="$gui_home/plan.3d"
gui_save_as "$saved"
found=$(gui_census "$saved")
echo "$found" | grep '^walls\|^placed symbols'
gui_quit_ok
echo "$found" | grep -q '^walls 0 openings 0 roofs 0 elements 6$' || gui_fail "the saved drawing does not hold the 6 elements"
echo "$found" | grep -qx 'placed symbols 1: DXF/TISCH' || gui_fail "the placed block lost its definition's name"
exit 0

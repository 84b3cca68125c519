#!/usr/bin/env bash
# A first drawing as a user makes it, with the real mouse and keyboard only:
# a room of four walls with a door and a window and a roof, a wall deleted,
# the deletion taken back, done again and taken back again, the drawing
# saved under a new name, and the program started again with it. A failed
# step names itself and leaves a screenshot in the output folder.
set -u
prog="$1"; PROBE="$2"; census_prog="$3"; OUT="$4"; keep="${5:-}"
if [ -z "${DISPLAY:-}" ]; then echo "no display"; exit 1; fi
mkdir -p "$OUT"
. "$(dirname "$0")/gui_lib.sh"
gui_init_home
trap gui_cleanup EXIT
export TMPDIR="$gui_home" GSETTINGS_BACKEND=memory
saved="$gui_home/Zeichnungen/erster_entwurf.3d"
mkdir -p "$(dirname "$saved")"

# The main window spans the test display's width, as a maximized window
# would. Places in it: the left bar's first group (Eingabe) and sixth
# (Löschen), the bottom bar's buttons, fields of the parameter bar (the wall
# and roof bars take two rows at this width: field X ROW), and the room's
# corners in the drawing view.
start() {
  gui_start "$@"
  gui_resize 1280 1000
}
view_pixels() { gui_move 1200 70; "$PROBE" count 250 150 500 450 FFFFFF; }
census() { gui_census "$1" | grep '^walls'; }
expect_census() {
  local found
  found=$(census "$1")
  echo "   $1: $found"
  case "$found" in "$2"*) ;; *) gui_fail "expected '$2', found '$found'" ;; esac
}
corners() { for p in "300 200" "600 200" "600 500" "300 500"; do gui_click $p; done; }

gui_step "1 first start with an empty settings folder"
start "$prog"
empty=$(view_pixels)

gui_step "2 walls: Eingabe > Wand, thickness 0,3, four corners, the last snapped onto the first, F1"
gui_left 1
gui_bottom 3
gui_field 915 1; gui_key ctrl+a; gui_type "0,3"; gui_key Return
corners
gui_move 306 206; gui_key F3; gui_key Return
gui_key F1
walls=$(view_pixels)
[ "$walls" -gt $((empty + 400)) ] || gui_fail "the walls do not appear ($empty, $walls)"

gui_step "3 a door and a window: Durchbruch/Nische, two points on a wall side each"
gui_bottom 4
gui_click 400 199; gui_click 480 199
gui_click 599 300; gui_click 599 400

gui_step "4 a roof: Dach by its outline and one slope"
# The eaves overhang the walls.
gui_roof_by_its_outline 280 180 620 520
roofed=$(view_pixels)
[ "$roofed" -gt $((walls + 200)) ] || gui_fail "the roof does not appear ($walls, $roofed)"

gui_step "5 delete a wall, undo, redo, undo"
# Löschen > Elemente: the picked wall goes with the run it was entered in
# (one element); undo and redo are the top bar's arrows.
gui_left 6
gui_bottom 1
gui_click 450 496; gui_key F1
deleted=$(view_pixels)
[ "$deleted" -lt $((roofed - 400)) ] || gui_fail "nothing was deleted ($roofed, $deleted)"
near() { [ "$1" -gt $(($2 - $2 / 20)) ] && [ "$1" -lt $(($2 + $2 / 20)) ]; }
gui_undo; undone=$(view_pixels)
gui_redo; redone=$(view_pixels)
gui_undo; final=$(view_pixels)
echo "   view pixels: walls $walls, roof $roofed, deleted $deleted, undone $undone, redone $redone, undone $final"
near "$undone" "$roofed" || gui_fail "undo did not bring the walls back"
near "$redone" "$deleted" || gui_fail "redo did not delete them again"
near "$final" "$roofed" || gui_fail "the second undo did not bring them back"

gui_step "6 save under a new name, quit, start again with the file"
gui_save_as "$saved"
expect_census "$saved" "walls 4 openings 2 roofs 1"
gui_quit_ok
start "$prog" "$saved"

gui_step "7 the reopened drawing holds the walls, openings and roof; the program ends with 0"
expect_census "$saved" "walls 4 openings 2 roofs 1"
reopened=$(view_pixels)
[ "$reopened" -gt $((empty + 400)) ] || gui_fail "the reopened drawing is not shown ($reopened)"
gui_quit_ok
[ -n "$keep" ] && cp "$saved" "$keep"
echo "the journey ends as it should"

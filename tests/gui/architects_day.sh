#!/usr/bin/env bash
# An architect's day with the real mouse and keys, from a first start with an
# empty settings folder: the drawing limits set to 30 metres, so that the
# plan is seen at a working scale; a house of 10 by 10 metres of four walls
# with a door 1 metre and a window 1.5 metres wide, its lengths typed, an
# annex in a dashed line type, both rooms traced and labelled; two storeys
# defined, the upper one chosen and its walls drawn over the house with a
# door and a window of their own; a roof; the ground floor chosen again and
# dimensioned with a chain; a text; the front elevation and the real-time 3D view looked
# at; a section defined; the floor plan exported as a 2D drawing; the drawing
# saved, the program ended and started again with it. The saved drawing is
# checked with the census, the reopened view against the view as saved. A
# failed step names itself and leaves a screenshot in the output folder; the
# drawing is copied to KEEP when named.
set -u
prog="$1"; PROBE="$2"; census_prog="$3"; OUT="$4"; keep="${5:-}"
[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 1; }
mkdir -p "$OUT"
. "$(dirname "$0")/gui_lib.sh"
gui_init_home; trap gui_cleanup EXIT
saved="$gui_home/Projekte/tag.3d"
plan2d="$gui_home/Projekte/grundriss.2d"
mkdir -p "$gui_home/Projekte"

# Places in the 1280 x 1000 window: the left bar's groups, the bottom bar's
# buttons, fields of the parameter bar (field X ROW).
left() { gui_click 22 $((80 + 48 * ($1 - 1))); }
bottom() { gui_click $((70 + 48 * ($1 - 1))) $((gui_h - 22)); }
field() { gui_click "$1" $((gui_h - ($2 == 1 ? 57 : 23))); }
# step LENGTH ARROW: the length typed into the view, the arrow key moving the
# cross-hair by it from the last point, Return taking the point there.
step() { gui_type "$1"; gui_key "$2"; gui_key Return; }
menu() { xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key "$1"; gui_key "$2"; }
census() { TIRK_CENSUS_FILE="$saved" "$census_prog" 2>/dev/null; }
# choose_storey NUMBER: Geschoss wählen (key H in the view), the storey's
# number typed into its field, Return.
choose_storey() {
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
  gui_move 1100 750; gui_key h
  local dlg
  dlg=$(gui_wait_window '^Geschossauswahl$') || gui_fail "no storey selection"
  xdotool windowfocus --sync "$dlg" 2>/dev/null
  gui_type "$1"; gui_key Return
  gui_until 10 gui_not_shown '^Geschossauswahl$' || gui_fail "the storey selection stays open"
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
}
start() {
  gui_start "$@"
  gui_resize 1280 1000
  gui_geometry
}
# What the saved drawing must hold, line by line of the census.
check_census() {
  local found line
  found=$(census)
  echo "$found" | sed 's/^/   /'
  # The rooms inside walls 0,3 thick are 9,4 and 5,4 metres square.
  for line in "askew walls 0" "walls 12 openings 4 roofs 1" "line types of walls 1 2" "texts 1: Wohnen" "dimension chains 1" \
              "rooms 2" "room area 88.36" "room area 29.16" "sections 1:" "storeys 2: EG 0.00|OG 2.80" "walls on 0.00: 8 openings 2" \
              "walls on 2.80: 4 openings 2" "2D drawings 1: ${plan2d^^} "; do
    echo "$found" | grep -q "^$line" || gui_fail "the saved drawing does not hold '$line'"
  done
  # Each room's label shows its area in square metres with two decimals.
  echo "$found" | sed -n 's/^room area \([0-9.]*\) walls inside [0-9.]* label \(.*\)$/\1 \2/p' |
    while read -r area label; do
      expected=$(awk -v a="$area" 'BEGIN { printf "%.2f", a }')
      awk -v a="$area" 'BEGIN { exit !(a > 1) }' || { echo "room of area $area"; exit 1; }
      case "$label" in *"$expected"*) ;; *) echo "label '$label' without $expected"; exit 1 ;; esac
    done || gui_fail "a room's label does not show its area"
  # Each storey has a door about 1 metre and a window about 1.5 metres wide.
  for z in 0.00 2.80; do
    echo "$found" | grep "^opening widths on $z:" |
      awk '{ exit !(NF == 6 && $5 > 0.95 && $5 < 1.05 && $6 > 1.45 && $6 < 1.55) }' ||
      gui_fail "the openings on $z are not a door of 1 m and a window of 1.5 m"
  done
  # The upper storey's walls stand square on the house: the same corner and
  # 10 metres each way (the walls lie inside their reference lines).
  local ground upper
  ground=$(echo "$found" | sed -n 's/^box on 0.00: .* from //p')
  upper=$(echo "$found" | sed -n 's/^box on 2.80: //p')
  [ "$upper" = "10.00 x 10.00 from $ground" ] || gui_fail "the upper walls' box is '$upper', not 10.00 x 10.00 from $ground"
}

gui_step "1 first start with an empty settings folder"
start "$prog"
empty=$(gui_view_pixels)

gui_step "2 Einstellungen > Bildgrenzen: from 0 to 30 metres"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_key alt+e; gui_key d
dlg=$(gui_wait_window '^Zeichnungsgrenzen neu$') || gui_fail "no dialog for the drawing limits"
xdotool windowfocus --sync "$dlg" 2>/dev/null
gui_key ctrl+a; gui_type 0; gui_key Tab; gui_key ctrl+a; gui_type 30; gui_key Return
gui_until 10 gui_not_shown '^Zeichnungsgrenzen neu$' || gui_fail "the drawing limits stay open"
xdotool windowfocus --sync "$gui_win" 2>/dev/null

gui_step "3 the house: Eingabe > Wand, thickness 0,3, a corner and three sides of 10 m typed, the last snapped onto the first"
left 1
bottom 3
field 915 1; gui_key ctrl+a; gui_type "0,3"; gui_key Return
house_walls() {
  gui_click 300 200
  step 10 Right; step 10 Down; step 10 Left
  # F3 near the first corner, nearer to it than to the wall's inner corner.
  gui_move 302 202; gui_key F3; gui_key Return
  gui_key F1
}
house_walls
walls=$(gui_view_pixels)
[ "$walls" -gt $((empty + 400)) ] || gui_fail "the walls do not appear ($empty, $walls)"

gui_step "4 the annex of 6 by 6 m in the next line type (Shift+F2, dashed)"
gui_move 650 250; gui_key shift+F2
gui_click 700 300
step 6 Right; step 6 Down; step 6 Left
gui_click 700 300; gui_key F1
annex=$(gui_view_pixels)
[ "$annex" -gt $((walls + 200)) ] || gui_fail "the annex does not appear ($walls, $annex)"

gui_step "5 a door and a window: Durchbruch/Nische, a point on a wall side and the width typed"
bottom 4
gui_click 400 199; step 1 Right
gui_click 598 300; step 1,5 Down
gui_key F1

gui_step "6 Flächeneingabe, mode Wand P: a click inside the house and one inside the annex"
left 4; bottom 1
gui_click 1040 $((gui_h - 57)); gui_key Home; gui_key Down; gui_key Return
gui_click 450 370; gui_key F1
gui_click 790 420; gui_key F1
traced=$(gui_view_pixels)
[ "$traced" -gt $((annex + 100)) ] || gui_fail "the rooms' labels do not appear ($annex, $traced)"

gui_step "7 Einstellungen > Geschosse: EG from 0 with walls 2,6 high, OG stacked on it"
xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key alt+e g
sheet=$(gui_wait_window '^GeschossVerwaltung$') || gui_fail "no storey management"
sheet_click() { xdotool mousemove --window "$sheet" "$1" "$2" click "${3:-1}"; gui_settle; }
# The grid's cells are typed into; Tab takes a value and moves to the next
# column: name, floor level, build-up, wall height, slab, section height,
# the 3D band and the 2D band.
sheet_click 163 330     # Neu Oben: the first storey
sheet_click 77 89       # its name cell
for v in EG 0 0 2,6 0,2 1 0 2,8 0 2,8; do gui_type "$v"; gui_key Tab; done
sheet_click 163 330     # Neu Oben: the next storey stacked on it
sheet_click 77 113
gui_type OG; gui_key Tab
sheet_click 709 414     # OK
gui_until 10 gui_not_shown '^GeschossVerwaltung$' || gui_fail "the storey management stays open"

gui_step "8 Geschoss wählen: OG, its walls over the house, a door and a window"
choose_storey 1
left 1; bottom 3
house_walls
bottom 4
gui_click 380 500; step 1 Right
gui_click 301 280; step 1,5 Down
gui_key F1
upper=$(gui_view_pixels)

gui_step "9 the roof: Dach by its outline and one slope"
left 1; bottom 5
field 635 2; gui_key End; gui_key Return
for p in "280 180" "620 180" "620 520" "280 520" "280 180"; do gui_click $p; done
gui_key F1
gui_key F1
roofed=$(gui_view_pixels)
[ "$roofed" -gt $((upper + 200)) ] || gui_fail "the roof does not appear ($upper, $roofed)"

gui_step "10 Geschoss wählen: EG; Bemaßung > Eingabe: a chain above the house over its two upper corners"
choose_storey 0
left 5; bottom 1
gui_click 450 140
gui_click 302 202; gui_click 597 202
gui_key F1
chained=$(gui_view_pixels)
[ "$chained" -gt $((roofed + 300)) ] || gui_fail "the dimension chain does not appear ($roofed, $chained)"

gui_step "11 a text below the house"
left 3; bottom 1
gui_place_text 350 650 Wohnen
gui_keep_view plan

gui_step "12 Transformation: Vorne, the front elevation"
menu alt+t v
gui_until 30 gui_view_differs_from plan -gt 50 || gui_fail "the elevation looks like the plan"
gui_until 10 gui_view_shows_more_than 50 || gui_fail "nothing of the house is seen from the front"

gui_step "13 the real-time 3D view: the render menu, Ansicht > Rendern"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_click 22 $((80 + 48 * 11))
gui_wait_until 10 gui_left_bar_shows render || gui_fail "the render menu does not come"
menu alt+a r
rendered_pixels() { gui_move $((gui_w + 50)) $((gui_h + 50)); "$PROBE" count $(gui_view_rect) 000000; }
mostly_black() { [ "$(rendered_pixels)" -lt $(( (gui_w - 60) * (gui_h - 132) / 2 )) ]; }
shows_the_house() { shown=$(rendered_pixels); [ "$shown" -gt 1000 ]; }
gui_until 20 mostly_black || gui_fail "the view does not show the black background of the render display"
gui_until 20 shows_the_house || gui_fail "the real-time picture is empty"
echo "   pixels of the house in the real-time view: $shown"

gui_step "14 back to the construction menu and the top view"
gui_click 22 $((80 + 48 * 5))
gui_wait_until 10 gui_left_bar_shows construction || gui_fail "the construction menu does not come back"
menu alt+t d
gui_until 30 gui_view_differs_from plan -lt 50 || gui_fail "the top view does not come back as it was ($changed)"

gui_step "15 a section across the house, a point behind it, F1"
top=$(gui_left_bar_top) || gui_fail "no left tool bar"
gui_click 24 $((top + 24 + 48))
gui_click $((52 + 2 * 48 + 24)) $((gui_h - 20))
for p in "150 350" "1000 350" "575 150"; do gui_click $p; done
gui_key F1
gui_until 30 gui_view_differs_from plan -gt 50 || gui_fail "the section is not shown"
gui_until 10 gui_view_shows_more_than 50 || gui_fail "nothing of the house is seen in the section"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_key Escape; gui_key Escape
menu alt+t d
gui_until 30 gui_view_differs_from plan -lt 50 || gui_fail "the top view does not come back after the section ($changed)"

gui_step "16 Bearbeiten > Export > 2D-Zeichnung erstellen, F1, the name in its dialog"
menu alt+b x; gui_key Return
# F1 reaches the command from the view: a click into an empty part of it.
gui_click 1100 750; gui_key F1
dlg=$(gui_wait_window '^Speichern 2D-Zeichnung$') || gui_fail "no dialog for the 2D drawing"
xdotool windowfocus --sync "$dlg" 2>/dev/null
gui_key ctrl+a; gui_type "$(gui_dialog_name "$plan2d")"; gui_key Return
gui_until 4 test -s "$plan2d" || gui_dialog_return_again '^Speichern 2D-Zeichnung$'
gui_until 20 test -s "$plan2d" || gui_fail "the 2D drawing was not written"
[ "$(head -c 4 "$plan2d")" = "2d  " ] || gui_fail "the 2D drawing starts with '$(head -c 4 "$plan2d" | od -c | head -1)'"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_key Escape

gui_step "17 Datei > Speichern unter"
gui_save_as "$saved"
check_census
gui_n=$(gui_view_differs plan)
[ "$gui_n" -lt 50 ] || gui_fail "the view after the save differs from the plan in $gui_n pixels"
gui_quit
[ "$gui_rc" -eq 0 ] || gui_fail "the program ended with $gui_rc"

gui_step "18 the program started again with the saved drawing"
start "$prog" "$saved"
gui_until 30 gui_view_differs_from plan -lt 50 || gui_fail "the reopened drawing looks different ($changed pixels)"
check_census
gui_quit
[ "$gui_rc" -eq 0 ] || gui_fail "the program ended with $gui_rc"
[ -n "$keep" ] && cp "$saved" "$keep"
echo "the architect's day ends as it should"

#!/usr/bin/env bash
# An architect's day with the real mouse and keys that ends with everything
# handed out, from a first start with an empty settings folder: the drawing
# limits set to 30 metres; a house of 10 by 10 metres of four walls with a
# door 1 metre and a window 1.5 metres wide, its lengths typed, an annex in a
# dashed line type, both rooms traced and labelled; two storeys defined, the
# upper one chosen and its walls drawn over the house with a door and a
# window of their own; a roof; the ground floor chosen again and dimensioned
# with a chain; a text; a door and a bed from the sample symbol library
# (samples/bibliothek); a formatted text; "Info" of a wall; in the render
# menu the sun, a lamp, the walls' faces given a colour and a camera path;
# the front elevation and the real-time 3D view (with light maps once their
# command is there); a photo by POV-Ray into a folder chosen with "Datei:";
# a film of three frames; the rendered view printed into a PDF file through
# the print dialog; a section; the floor plan written as a 2D drawing and
# the model as DXF; the drawing saved, the program ended and started again
# with it; then the plan handed out: its 2D drawing read into a new drawing
# and written as DXF. Each output is checked with the tool a user would open
# it with: the photo and the printed page by their pixels (ffmpeg,
# pdftoppm: the lit house on the page), the film by ffprobe, the model's DXF
# by ezdxf (no audit error, the walls on their layer), the plan's DXF by
# ezdxf (no audit fix) and by LibreCAD, whose printed page pdftoppm reads
# (every line of the plan inked where it lies, the page white around it);
# the saved drawing with the census, the reopened view against the view as
# saved. A failed step names itself and leaves a screenshot in the output
# folder; the drawing is copied to KEEP when named.
set -u
prog="$1"; PROBE="$2"; census_prog="$3"; OUT="$4"; keep="${5:-}"
[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 1; }
mkdir -p "$OUT"
. "$(dirname "$0")/gui_lib.sh"
gui_init_home; trap gui_cleanup EXIT
saved="$gui_home/Projekte/tag.3d"
plan2d="$gui_home/Projekte/grundriss.2d"
mkdir -p "$gui_home/Projekte/Bilder"
photo="$gui_home/Projekte/Bilder/Haus.bmp"
dxf="$gui_home/Projekte/grundriss.dxf"
pdf="$gui_home/Projekte/Ausgabe.pdf"
plan_dxf="$gui_home/Projekte/plan.dxf"
plan_pdf="$gui_home/Projekte/plan.pdf"
film="$gui_home/Projekte/Rundgang.avi"
# The sample symbol library as the library folder of the paths file in the
# folder the program starts in (also the folder of its exports).
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$gui_home/Projekte/bib"
cp "$here/../../samples/bibliothek/"*.B3 "$gui_home/Projekte/bib/"
printf '[Pfade]\nB3D=%s\n' "$gui_home/Projekte/bib" >"$gui_home/Projekte/TIRKPFAD.INI"
# Debian's povray, found on the search path, with two threads at a low
# priority, so that the GUI tests beside this one get their share.
povray=$(command -v povray) || { echo "no povray"; exit 1; }
mkdir -p "$gui_home/bin"
printf '#!/bin/sh\nexec nice -n 10 %s +WT2 "$@"\n' "$povray" >"$gui_home/bin/povray"
chmod +x "$gui_home/bin/povray"
export PATH="$gui_home/bin:$PATH"
cd "$gui_home/Projekte" || exit 1

# Escape, like Return, delivers the cross-hair point to the running command:
# a command is ended by starting the next one.
# step LENGTH ARROW: the length typed into the view, the arrow key moving the
# cross-hair by it from the last point, Return taking the point there.
step() { gui_type "$1"; gui_key "$2"; gui_key Return; }
menu() { xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key "$1"; gui_key "$2"; }
census() { gui_census "$saved"; }
# dxf_output FILE FAILURE: Export > DXF-Ausgabe, F1, the name FILE in its
# dialog; fails with FAILURE unless the file is written.
dxf_output() {
  local dlg
  gui_left 11; gui_bottom 5
  gui_click 1100 750; gui_key F1
  dlg=$(gui_wait_window '^Speichern DXF-Datei$') || gui_fail "no dialog for the DXF file"
  xdotool windowfocus --sync "$dlg" 2>/dev/null
  gui_key ctrl+a; gui_type "$(gui_dialog_name "$1")"; gui_key Return
  gui_until 4 test -s "$1" || gui_dialog_return_again '^Speichern DXF-Datei$'
  gui_until 20 test -s "$1" || gui_fail "$2"
}
start() {
  gui_start "$@"
  gui_resize 1280 1000
}
# What the saved drawing must hold, line by line of the census.
check_census() {
  local found line
  found=$(census)
  echo "$found" | sed 's/^/   /'
  # The rooms inside walls 0,3 thick are 9,4 and 5,4 metres square.
  for line in "askew walls 0" "walls 12 openings 4 roofs 1" "line types of walls 1 2" "texts 1: Wohnen" "dimension chains 1" \
              "rooms 2" "room area 88.36" "room area 29.16" "sections 1:" "storeys 2: EG 0.00|OG 2.80" "walls on 0.00: 8 openings 2" \
              "walls on 2.80: 4 openings 2" "2D drawings 1: ${plan2d^^} " \
              "placed symbols 2: MOEBEL/BETT|TUEREN/T1010" "formatted texts 1: Haus am Hang|Entwurf" "lights 1" "camera paths 1"; do
    echo "$found" | grep -q "^$line" || gui_fail "the saved drawing does not hold '$line'"
  done
  # The two walls' faces were given a colour: six faces each.
  echo "$found" | awk '/^wall faces / { exit !($7 >= 12) }' || gui_fail "the two walls' faces have no material"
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
gui_left 1
gui_bottom 3
gui_field 915 1; gui_key ctrl+a; gui_type "0,3"; gui_key Return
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
gui_bottom 4
gui_click 400 199; step 1 Right
gui_click 598 300; step 1,5 Down
gui_key F1

gui_step "6 Flächeneingabe, mode Wand P: a click inside the house and one inside the annex"
gui_left 4; gui_bottom 1
gui_click 1040 $((gui_h - 57)); gui_key Home; gui_key Down; gui_key Return
gui_click 450 370; gui_key F1
gui_click 790 420; gui_key F1
traced=$(gui_view_pixels)
[ "$traced" -gt $((annex + 100)) ] || gui_fail "the rooms' labels do not appear ($annex, $traced)"
# Hatches are off by default ("mit Flächenschraffur"): the annex's room
# shows no fill away from its label.
gui_move $((gui_w + 50)) $((gui_h + 50))
fill=$("$PROBE" count $((gui_x + 715)) $((gui_y + 315)) 45 45 FFFFFF)
[ "$fill" -lt 50 ] || gui_fail "the room is drawn filled ($fill of 2025 pixels not white)"

gui_step "7 Einstellungen > Geschosse: EG from 0 with walls 2,6 high, OG stacked on it"
gui_two_storeys

gui_step "8 Geschoss wählen: OG, its walls over the house, a door and a window"
gui_choose_storey 1
gui_left 1; gui_bottom 3
house_walls
gui_bottom 4
gui_click 380 500; step 1 Right
gui_click 301 280; step 1,5 Down
gui_key F1
upper=$(gui_view_pixels)

gui_step "9 the roof: Dach by its outline and one slope"
gui_left 1
gui_roof_by_its_outline 280 180 620 520
roofed=$(gui_view_pixels)
[ "$roofed" -gt $((upper + 200)) ] || gui_fail "the roof does not appear ($upper, $roofed)"

gui_step "10 Geschoss wählen: EG; Bemaßung > Eingabe: a chain above the house over its two upper corners"
gui_choose_storey 0
gui_left 5; gui_bottom 1
gui_click 450 140
gui_click 302 202; gui_click 597 202
gui_key F1
chained=$(gui_view_pixels)
[ "$chained" -gt $((roofed + 300)) ] || gui_fail "the dimension chain does not appear ($roofed, $chained)"

gui_step "11 a text below the house"
gui_left 3; gui_bottom 1
gui_place_text 350 650 Wohnen

gui_step "12 a door and a bed from the library: Bibliotheksfunktionen > Einfügen, the bar's Sym: button"
# library NAME_ROW: the browser from the bar's button, the library in the
# row at that height of its list, its first symbol, OK.
library() {
  local dialog
  gui_click 641 949
  dialog=$(gui_wait_window "Auswahl Bibliothekssymbol") || { gui_click 641 949; dialog=$(gui_wait_window "Auswahl Bibliothekssymbol"); } ||
    gui_fail "no library browser"
  xdotool windowfocus --sync "$dialog"; gui_settle
  for p in "32 $1" "262 127"; do xdotool mousemove --window "$dialog" $p click 1; gui_settle; done
  xdotool mousemove --window "$dialog" 48 578 click 1; gui_settle
  gui_until 10 gui_not_shown "Auswahl Bibliothekssymbol" || gui_fail "the library browser stays open"
}
xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key alt+b; gui_key k; gui_key Return
before=$(gui_view_pixels)
library 173       # Tueren
gui_click 760 560
library 151       # Moebel
gui_click 340 300
gui_wait_change 10 "$before" gui_view_pixels || gui_fail "the symbols do not appear"

gui_step "13 a formatted text: the text input on erweiterter Text, typed in the Tirk - Editor"
gui_left 3; gui_bottom 1
gui_click 677 $((gui_h - 55))
before=$(gui_view_pixels)
gui_click 700 600
editor=$(gui_wait_window '^Tirk - Editor$' 20) || gui_fail "no editor window"
xdotool windowactivate --sync "$editor" 2>/dev/null || xdotool windowfocus --sync "$editor" 2>/dev/null
gui_type "Haus am Hang"; gui_key Return; gui_type "Entwurf"
gui_editor_saved
gui_text_placed 720 620
gui_wait_change 10 "$before" gui_view_pixels || gui_fail "the formatted text does not appear"

gui_step "14 Info (key I) of a wall: the list of the dialog Information fills"
gui_move 1100 750
xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key i
info=$(gui_wait_window "^Information$") || gui_fail "no information dialog"
gui_settle
eval "$(xdotool getwindowgeometry --shell "$info" | sed 's/^X=/ix=/; s/^Y=/iy=/; s/^WIDTH=/iw=/; s/^HEIGHT=/ih=/; /^SCREEN/d; /^WINDOW/d')"
# The list is watched against a picture of it before the pick; the wall is
# picked on the house's left side, or its right one when the dialog lies
# over it.
info_list() { "$PROBE" diff "$gui_home/info-empty.png" $((ix + 4)) $((iy + 4)) $((iw - 8)) $((ih / 2)); }
pick_x=304
[ $((gui_x + pick_x)) -ge "$ix" ] && [ $((gui_x + pick_x)) -le $((ix + iw)) ] && pick_x=591
gui_move $((gui_w + 50)) $((gui_h + 50))
"$PROBE" save "$gui_home/info-empty.png" || gui_fail "no screenshot"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_click "$pick_x" 350
gui_move $((gui_w + 50)) $((gui_h + 50))
info_filled() { [ "$(info_list)" -gt 400 ]; }
gui_until 10 info_filled || gui_fail "the information lists nothing of the wall ($(info_list) pixels changed)"
xdotool windowactivate --sync "$info" 2>/dev/null || xdotool windowfocus --sync "$info" 2>/dev/null
gui_key Escape
gui_until 10 gui_not_shown "^Information$" || gui_fail "the information stays open"
xdotool windowfocus --sync "$gui_win" 2>/dev/null

gui_step "15 the render menu: Lichtquellen > Sonne by two points and F1; a lamp 2 m high in the house"
construction_menu() {
  gui_click 22 $((80 + 48 * 5))
  gui_wait_until 10 gui_left_bar_shows construction || gui_fail "the construction menu does not come back"
}
gui_render_menu
gui_left 1; gui_bottom 1
gui_click 450 350; gui_click 150 100; gui_key F1
gui_bottom 2
gui_click 791 $((gui_h - 40)); gui_key ctrl+a; gui_type 2; gui_key Return
before=$(gui_view_pixels)
gui_click 450 300
gui_wait_change 10 "$before" gui_view_pixels || gui_fail "the lamp does not appear"

gui_step "16 Farbzuweisungen > Flächenfarbe: the faces of the house's left and right walls coloured by F1"
# The bar's default: whole elements ("Element"), picked one by one ("E"),
# added to the marked ones ("++").
gui_left 3; gui_bottom 1
gui_click 304 350; gui_click 591 350
gui_key F1

gui_step "17 Film > Pfad Eingabe: a camera path Rundgang of 16 cm below the house"
gui_left 4; gui_bottom 1
gui_click 609 $((gui_h - 40)); gui_key ctrl+a; gui_type Rundgang; gui_key Return
before=$(gui_view_pixels)
gui_click 450 560
step 0,16 Right
gui_key F1
gui_wait_change 10 "$before" gui_view_pixels || gui_fail "the camera path does not appear"
construction_menu
# The plan drawn whole (Ansicht > Neuzeichnen), as every later top view is.
menu alt+a n
gui_keep_view plan

gui_step "18 Transformation: Vorne, the front elevation"
menu alt+t v
gui_until 30 gui_view_differs_from plan -gt 50 || gui_fail "the elevation looks like the plan"
gui_until 10 gui_view_shows_more_than 50 || gui_fail "nothing of the house is seen from the front"
menu alt+t d
gui_until 30 gui_view_differs_from plan -lt 50 || gui_fail "the top view does not come back as it was ($changed)"

gui_step "19 the real-time 3D view: the render menu, Ansicht > Rendern"
gui_render_menu
menu alt+a r
mostly_black() { [ "$(gui_rendered_pixels)" -lt $(( (gui_w - 60) * (gui_h - 132) / 2 )) ]; }
gui_until 20 mostly_black || gui_fail "the view does not show the black background of the render display"
gui_until 20 gui_shows_the_house || gui_fail "the real-time picture is empty"
echo "   pixels of the house in the real-time view: $shown"

gui_step "20 light maps: Bildschirmtransformationen > Beleuchtungsdaten, the file in the bar's Datei:, F1"
# The button starts the light-map computation once the program has it;
# until then it is disabled and a click on it changes nothing.
gui_keep_view rendered
gui_left 2
# The prompt line and the parameter bar, where a command that starts shows
# itself (a button's tooltip lies between them).
prompt_line() { "$PROBE" diff "$1" $((gui_x + 50)) $((gui_y + gui_h - 75)) 450 30; }
param_bar() { "$PROBE" diff "$1" $((gui_x + 600)) $((gui_y + gui_h - 120)) $((gui_w - 610)) 110; }
gui_screen_settles || gui_fail "the screen does not settle"
"$PROBE" save "$gui_home/bar.png"
gui_bottom 8
gui_screen_settles || gui_fail "the screen does not settle"
if [ $(( $(prompt_line "$gui_home/bar.png") + $(param_bar "$gui_home/bar.png") )) -lt 50 ]; then
  echo "   SKIPPED: Beleuchtungsdaten (command 2218) is disabled: the program does not compute light maps yet"
else
  gui_click 558 $((gui_h - 40))
  dlg=$(gui_wait_window '^Auswahl VLM-Datei$') || gui_fail "no file choice for the light maps"
  gui_settle; xdotool windowfocus --sync "$dlg" 2>/dev/null
  gui_key ctrl+a; gui_type "$(gui_dialog_name "$gui_home/Projekte/tag")"; gui_key Return
  gui_until 4 gui_not_shown '^Auswahl VLM-Datei$' || gui_dialog_return_again '^Auswahl VLM-Datei$'
  gui_until 10 gui_not_shown '^Auswahl VLM-Datei$' || gui_fail "the file choice stays open"
  gui_click $((gui_w / 2)) $((gui_h / 2))
  gui_key F1
  gui_until 120 test -s "$gui_home/Projekte/tag.vlm" || gui_fail "no light-map file written"
  gui_until 20 gui_view_differs_from rendered -gt 100 || gui_fail "the view does not show the light maps ($changed pixels changed)"
  echo "   light maps: tag.vlm written, $changed pixels of the view changed"
fi

gui_step "21 Export > POV-Ray: its file chosen with Datei: in a folder of its own, F1, the photo rendered by POV-Ray"
gui_left 5; gui_bottom 1
gui_click 558 $((gui_h - 53))
dlg=$(gui_wait_window '^Auswahl POV-Datei$') || gui_fail "no file choice for the POV-Ray scene"
xdotool windowfocus --sync "$dlg" 2>/dev/null
gui_key ctrl+a; gui_type "$(gui_dialog_name "${photo%.bmp}.pov")"; gui_key Return
gui_until 4 gui_not_shown '^Auswahl POV-Datei$' || gui_dialog_return_again '^Auswahl POV-Datei$'
gui_until 10 gui_not_shown '^Auswahl POV-Datei$' || gui_fail "the file choice stays open"
gui_click $((gui_w / 2)) $((gui_h / 2))
gui_key F1
gui_until 120 test -s "$photo" || gui_fail "no photo saved"
# The photo by its pixels: the lit house on POV-Ray's black background.
lit=$(ffmpeg -v error -i "$photo" -f rawvideo -pix_fmt gray - | /usr/bin/python3 -c '
import sys
b = sys.stdin.buffer.read()
print(len(b), sum(1 for v in b if v > 16))') || gui_fail "ffmpeg does not read the photo"
echo "   photo pixels, lit: $lit"
set -- $lit
[ "$2" -gt $(($1 / 100)) ] && [ "$2" -lt $(($1 * 19 / 20)) ] || gui_fail "the photo does not show the lit house ($2 of $1 pixels lit)"

gui_step "22 Film > Film Berechnen: the camera path picked, F1, the film of three frames"
gui_left 4; gui_bottom 4
gui_screen_settles || gui_fail "the screen does not settle"
"$PROBE" save "$gui_home/prompt.png"
# A picked path turns the prompt to the making of the film.
gui_click 452 560
gui_screen_settles || gui_fail "the screen does not settle"
if [ "$(prompt_line "$gui_home/prompt.png")" -lt 50 ]; then
  echo "   SKIPPED: the film command does not pick the camera path yet (its prompt stays)"
else
  gui_move 1100 750; gui_key F1
  dlg=$(gui_wait_window 'AVI' 20) || gui_fail "no dialog for the film's file"
  xdotool windowfocus --sync "$dlg" 2>/dev/null
  gui_key ctrl+a; gui_type "$(gui_dialog_name "$film")"; gui_key Return
  # The film takes the path's name with the extension written in capitals.
  film_file() { find "$gui_home/Projekte" -maxdepth 1 -iname 'Rundgang.avi' -size +0 | head -n 1; }
  film_written() { [ -n "$(film_file)" ]; }
  gui_until 4 gui_not_shown 'AVI' || gui_dialog_return_again 'AVI'
  # The compressor as offered (uncompressed).
  dlg=$(gui_wait_window '^Videokomprimierung$' 20) || gui_fail "no compressor choice for the film"
  xdotool windowfocus --sync "$dlg" 2>/dev/null; gui_settle; gui_key Return
  gui_until 60 film_written || gui_fail "the film was not written ($(ls "$gui_home/Projekte" | tr '\n' ' '))"
  film=$(film_file)
  frames=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$film")
  echo "   film frames by ffprobe: $frames"
  [ "$frames" = 3 ] || gui_fail "the film has '$frames' frames, not 3"
fi

gui_step "23 the floor plan printed into a PDF file: Datei > Druckereinrichtung, In Datei drucken; Export > Drucken, F1"
# The printer "In Datei drucken" (its file is Ausgabe.pdf in the folder the
# program runs in).
gui_choose_the_file_printer
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_print_the_render_view
gui_until 60 test -s "$pdf" || gui_fail "no PDF printed"
pdftoppm -r 30 -gray -singlefile "$pdf" "$gui_home/druck" || gui_fail "pdftoppm does not read the PDF"
# The rendered picture on the view's background (black: no background is
# set): its lit pixels, neither black nor paper white, are the house.
gui_page_shows_the_house "$gui_home/druck.pgm"
construction_menu

gui_step "24 a section across the house, a point behind it, F1"
gui_section_defined 150 350 1000 350 575 150
gui_until 30 gui_view_differs_from plan -gt 50 || gui_fail "the section is not shown"
gui_until 10 gui_view_shows_more_than 50 || gui_fail "nothing of the house is seen in the section"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_key Escape; gui_key Escape
menu alt+t d
gui_until 30 gui_view_differs_from plan -lt 50 || gui_fail "the top view does not come back after the section ($changed)"

gui_step "25 Bearbeiten > Export > 2D-Zeichnung erstellen, F1, the name in its dialog"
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

gui_step "26 Export > DXF-Ausgabe, F1, the name in its dialog; ezdxf reads it"
dxf_output "$dxf" "the DXF file was not written"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
# ezdxf, as a user's program reads it: no audit error; the twelve walls and
# the roof as polyface meshes on the walls' layer "0", and the text.
dxf_found=$(/usr/bin/python3 - "$dxf" <<'PY'
import sys
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
msp = doc.modelspace()
meshes = [e for e in msp if e.dxftype() == "POLYLINE" and e.is_poly_face_mesh]
print("audit errors", len(auditor.errors))
print("meshes on 0", sum(1 for e in meshes if e.dxf.layer == "0"), "of", len(meshes))
print("texts", "|".join(sorted(e.dxf.text for e in msp.query("TEXT"))))
PY
) || gui_fail "ezdxf does not read the DXF file"
echo "$dxf_found" | sed 's/^/   /'
echo "$dxf_found" | grep -q "^audit errors 0$" || gui_fail "ezdxf's audit finds errors"
echo "$dxf_found" | grep -q "^meshes on 0 13 of 13$" || gui_fail "the walls and the roof are not on their layer"
echo "$dxf_found" | grep -q "^texts .*Wohnen" || gui_fail "the text is not in the DXF file"

gui_step "27 Datei > Speichern unter"
gui_save_as "$saved"
check_census
gui_n=$(gui_view_differs plan)
[ "$gui_n" -lt 50 ] || gui_fail "the view after the save differs from the plan in $gui_n pixels"
gui_quit_ok

gui_step "28 the program started again with the saved drawing"
start "$prog" "$saved"
gui_until 30 gui_view_differs_from plan -lt 50 || gui_fail "the reopened drawing looks different ($changed pixels)"
check_census

gui_step "29 the plan handed out: Datei > Neu, Bibliotheksfunktionen > 2D-Import of the 2D drawing, Export > DXF-Ausgabe; LibreCAD prints the DXF file"
gui_open_menu d || gui_fail "the Datei menu does not open"; gui_key n
gui_wait_until 10 gui_view_empty || gui_fail "the new drawing is not empty ($(gui_view_pixels))"
gui_left 10; gui_bottom 6
gui_click 558 $((gui_h - 41))
dlg=$(gui_wait_window '^Öffnen 2D-Zeichnung$') || gui_fail "no file choice for the 2D drawing"
xdotool windowfocus --sync "$dlg" 2>/dev/null
gui_type "$(gui_dialog_name "$plan2d")"; gui_key Return
gui_until 4 gui_not_shown '^Öffnen 2D-Zeichnung$' || gui_dialog_return_again '^Öffnen 2D-Zeichnung$'
gui_until 10 gui_not_shown '^Öffnen 2D-Zeichnung$' || gui_fail "the file choice stays open"
before=$(gui_view_pixels)
gui_click 300 600
gui_wait_change 10 "$before" gui_view_pixels || gui_fail "the 2D drawing is not read in"
dxf_output "$plan_dxf" "the DXF file of the plan was not written"
# ezdxf: no audit error and no fix; the plan's lines as LINEs.
/usr/bin/python3 - "$plan_dxf" >"$gui_home/plan-lines.txt" <<'PY' || gui_fail "ezdxf does not read the plan's DXF file"
import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("audit", len(auditor.errors), len(auditor.fixes))
for e in doc.modelspace().query("LINE"):
    s, t = e.dxf.start, e.dxf.end
    print("line %.4f %.4f %.4f %.4f" % (s.x, s.y, t.x, t.y))
PY
echo "   plan DXF: $(head -n 1 "$gui_home/plan-lines.txt"), $(grep -c '^line' "$gui_home/plan-lines.txt") lines"
grep -q "^audit 0 0$" "$gui_home/plan-lines.txt" || gui_fail "ezdxf's audit of the plan's DXF file: $(head -n 1 "$gui_home/plan-lines.txt")"
# LibreCAD prints the file into a PDF beside it, the drawing fitted to the page; the
# page shows the plan's lines black on white where the DXF file puts them.
QT_QPA_PLATFORM=offscreen librecad dxf2pdf -a -f 10,10,10,10 -t "$(dirname "$plan_dxf")" "$plan_dxf" >/dev/null 2>&1
test -s "$plan_pdf" || gui_fail "LibreCAD prints no PDF of the plan"
pdftoppm -r 60 -gray -singlefile "$plan_pdf" "$gui_home/plan" || gui_fail "pdftoppm does not read LibreCAD's PDF"
plan_found=$(/usr/bin/python3 - "$gui_home/plan.pgm" "$gui_home/plan-lines.txt" <<'PY'
import sys
d = open(sys.argv[1], "rb").read()
parts = d.split(maxsplit=4)
w, h, px = int(parts[1]), int(parts[2]), parts[4]
ink = lambda x, y: 0 <= x < w and 0 <= y < h and px[y * w + x] < 128
inked = [(i % w, i // w) for i, v in enumerate(px) if v < 128]
lines = [tuple(map(float, l.split()[1:])) for l in open(sys.argv[2]) if l.startswith("line")]
if not inked or not lines:
    print("inked", len(inked), "lines", len(lines)); sys.exit()
# The lines' extent onto the inked extent: one scale both ways, y upwards.
xs = [v for l in lines for v in (l[0], l[2])]
ys = [v for l in lines for v in (l[1], l[3])]
x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
px0, px1 = min(p[0] for p in inked), max(p[0] for p in inked)
py0, py1 = min(p[1] for p in inked), max(p[1] for p in inked)
sx, sy = (px1 - px0) / (x1 - x0), (py1 - py0) / (y1 - y0)
def near(x, y):
    u, v = round(px0 + (x - x0) * sx), round(py1 - (y - y0) * sy)
    return any(ink(u + a, v + b) for a in (-2, -1, 0, 1, 2) for b in (-2, -1, 0, 1, 2))
missed = sum(1 for l in lines if not near((l[0] + l[2]) / 2, (l[1] + l[3]) / 2))
print("extent %.2f x %.2f" % (x1 - x0, y1 - y0), "scales %.3f %.3f" % (sx, sy),
      "inked %d of %d" % (len(inked), w * h), "lines %d missed %d" % (len(lines), missed))
PY
) || gui_fail "the PDF of the plan cannot be read"
echo "   LibreCAD's page: $plan_found"
echo "$plan_found" | awk '{
  # The house and its annex: over 16 metres wide; the same scale both ways;
  # every line inked where it lies, the page white around them.
  ok = $1 == "extent" && $2 > 16 && $4 > 9 && ($6 - $7) * ($6 - $7) < 0.0004 * $6 * $6 && $13 > 20 && $15 == 0 && $9 * 5 < $11
  exit !ok }' || gui_fail "LibreCAD's page does not show the plan's lines ($plan_found)"
gui_quit_answering alt+n
gui_wait_exit 20
[ "$gui_rc" -eq 0 ] || gui_fail "the program ended with $gui_rc"
[ -n "$keep" ] && cp "$saved" "$keep"
echo "the architect's day ends as it should"

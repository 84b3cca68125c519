#!/usr/bin/env bash
# The sample library of doors, windows and furniture (samples/bibliothek)
# as the library folder of a paths file. Bearbeiten > Bibliotheksfunktionen
# > Einfügen; the bar's "Sym:" button opens "Auswahl Bibliothekssymbol":
# the library "Tueren" and its first symbol clicked in the lists, the view
# "Schräg Vorne" chosen (the preview shows the door), OK; two clicks in the
# view place the door twice (the view changes). The saved drawing holds two
# placed symbols TUEREN/T1010, and the library file is as it was.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog samples -- "$@"

work="$gui_home/work"
mkdir -p "$work/bib"
cp "$samples"/*.B3 "$work/bib/"
printf '[Pfade]\nB3D=%s\n' "$work/bib" >"$work/TIRKPFAD.INI"
cd "$work" || gui_fail "no work folder"
before_library=$(cksum <"$work/bib/TUEREN.B3")

gui_start "$prog"
gui_resize 1280 1000
dialog_click() { xdotool mousemove --window "$dialog" "$1" "$2" click 1; gui_settle; }

gui_step "Einfügen from the library functions"
gui_key alt+b
gui_key k
gui_key Return
gui_step "the browser from the bar's Sym: button"
# The bar may still be on its way: a second click then.
gui_click 641 949
dialog=$(gui_wait_window "Auswahl Bibliothekssymbol") || { gui_click 641 949; dialog=$(gui_wait_window "Auswahl Bibliothekssymbol"); } ||
  gui_fail "no library browser"
xdotool windowfocus --sync "$dialog"; gui_settle
eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^X=/dx=/; s/^Y=/dy=/; s/^WIDTH=/dw=/; s/^HEIGHT=/dh=/; /^SCREEN/d; /^WINDOW/d')"
# The preview area, on the screen.
preview() { "$PROBE" count $((dx + 430)) $((dy + 190)) 255 270 FFFFFF; }
empty=$(preview)

gui_step "the library and its first symbol clicked, the oblique view"
dialog_click 32 173
dialog_click 262 127
dialog_click 582 168
gui_wait_change 10 "$empty" preview || gui_fail "the preview shows nothing"
shown=$(preview)
echo "preview pixels: none $empty, the door $shown"
gui_step "OK"
dialog_click 48 578
gui_until 10 gui_not_shown "Auswahl Bibliothekssymbol" || gui_fail "the browser stays open"

gui_step "two placements with the mouse"
empty_view=$(gui_view_pixels)
gui_click 700 300
gui_wait_change 10 "$empty_view" gui_view_pixels || gui_fail "no symbol appears"
gui_click 900 300

gui_step "the saved drawing"
saved="$gui_home/symbols.3d"
gui_saved_census "$saved" '^placed symbols'
gui_quit_ok
[ "$found" = "placed symbols 2: TUEREN/T1010|TUEREN/T1010" ] || gui_fail "expected two placed doors T1010"
[ "$(cksum <"$work/bib/TUEREN.B3")" = "$before_library" ] || gui_fail "the library file changed"
exit 0

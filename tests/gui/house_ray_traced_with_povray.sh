#!/usr/bin/env bash
# The sample house ray-traced by POV-Ray from the render menu's Export menu
# with real keys: F1 writes the scene, POV-Ray renders it in strips, the
# picture appears in the view and is saved as a bitmap beside the scene;
# no strip file of the run stays.
set -u
prog="$1"; PROBE="$2"; drawing="$3"; OUT=$(dirname "$PROBE")
[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 1; }
. "$(dirname "$0")/gui_lib.sh"
gui_init_home; trap gui_cleanup EXIT
cp "$drawing" "$gui_home/haus.3d"
# Debian's povray, found on the search path, with two threads at a low
# priority: the picture fills the view, and the GUI tests beside this one
# get their share of the processors.
povray=$(command -v povray) || { echo "no povray"; exit 1; }
mkdir "$gui_home/bin"
printf '#!/bin/sh\nexec nice -n 10 %s +WT2 "$@"\n' "$povray" >"$gui_home/bin/povray"
chmod +x "$gui_home/bin/povray"
export PATH="$gui_home/bin:$PATH"
# The export folder is the folder the program starts in.
cd "$gui_home" || exit 1

gui_step "the house opens in the top view"
gui_start "$prog" "$gui_home/haus.3d"
gui_geometry
gui_until 10 gui_view_shows_more_than 50 || gui_fail "the drawing does not appear"

gui_step "the render menu (the orange sphere at the foot of the left bar)"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_click 22 $((80 + 48 * 11))
gui_wait_until 10 gui_left_bar_shows render || gui_fail "the render menu does not come"

gui_step "Export (the left bar's fifth button): POV-Ray (the bottom bar's first)"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_click 22 $((80 + 48 * 4))
gui_click 70 $((gui_h - 22))
gui_keep_view plan

gui_step "F1: the scene written and rendered"
gui_click $((gui_w / 2)) $((gui_h / 2))
gui_key F1
gui_until 90 test -s "$gui_home/Tirk3D.bmp" || gui_fail "no picture saved"
test -s "$gui_home/Tirk3D.pov" || gui_fail "no scene written"
test -s "$gui_home/Tirk3D.tga" || gui_fail "no picture of POV-Ray's"
ls "$gui_home" | grep -q '~strip' && gui_fail "a strip file stays: $(ls "$gui_home")"
gui_until 10 gui_view_differs_from plan -gt 1000 || gui_fail "the picture does not appear in the view ($changed pixels changed)"
echo "pixels of the picture: $changed"
# The picture is POV-Ray's: its black background round the house, the lit
# house in it.
lit_pixels() {
  gui_move $((gui_w + 50)) $((gui_h + 50))
  "$PROBE" count $(gui_view_rect) 000000
}
# The view can show the cleared, black picture for a moment before it paints
# POV-Ray's: wait for the lit house.
house_lit() { lit=$(lit_pixels); [ "$lit" -gt 1000 ]; }
gui_until 30 house_lit
[ "$lit" -lt $(( (gui_w - 60) * (gui_h - 132) * 19 / 20 )) ] || gui_fail "the view is not the ray-traced picture ($lit pixels not black)"
[ "$lit" -gt 1000 ] || gui_fail "the house is not in the picture ($lit pixels not black)"
echo "pixels of the house: $lit"

gui_step "Datei > Beenden"
gui_quit
exit "$gui_rc"

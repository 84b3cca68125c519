#!/usr/bin/env bash
# The sample house opened and switched to the render display through the
# render menu's view menu with real keys: the real-time picture shows the house (many
# pixels differ from the black background), and turning the view to the
# front and then to the perspective draws other pictures of it. Back in the
# wire frame the program ends without a toolkit assertion.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin drawing -- "$@"
cp "$drawing" "$gui_home/haus.3d"

gui_step "the house opens in the top view"
gui_start "$prog" "$gui_home/haus.3d" 2>"$gui_home/stderr.txt"
gui_until 10 gui_view_shows_more_than 50 || gui_fail "the drawing does not appear"

white_view() { [ "$("$PROBE" count $(gui_view_rect) FFFFFF)" -lt $(( (gui_w - 60) * (gui_h - 132) / 2 )) ]; }
# The render display's black background shows round the house.
mostly_black() { [ "$(gui_rendered_pixels)" -lt $(( (gui_w - 60) * (gui_h - 132) * 19 / 20 )) ]; }

gui_step "the render menu (the orange sphere at the foot of the left bar)"
gui_render_menu

gui_step "Ansicht: Rendern"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_key alt+a; gui_key r
gui_until 20 mostly_black || gui_fail "the view does not show the black background of the render display"
gui_until 20 gui_shows_the_house || gui_fail "the real-time picture is empty"
echo "pixels of the house: $shown"
gui_keep_view rendered

gui_turn() {
  gui_step "Transformation: $3"
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
  gui_key alt+t; gui_key "$1"
  gui_until 20 gui_view_differs_from "$2" -gt 100 || gui_fail "the picture does not change when the view turns to $3"
  echo "pixels changed: $changed"
  gui_until 10 gui_shows_the_house || gui_fail "nothing of the house is seen in $3"
  gui_keep_view "$3"
}
gui_turn v rendered Vorne
gui_turn p Vorne Perspektive

# Back to the wire frame: the real-time canvas is hidden, and the program
# still ends without the toolkit's assertion (its dialog would keep the
# program running) on its way out.
gui_step "Ansicht: Drahtgittermodell"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_key alt+a; gui_key d
gui_until 20 white_view || gui_fail "the wire frame does not come back"

gui_step "Datei > Beenden"
gui_quit
grep -i "assert" "$gui_home/stderr.txt" && gui_fail "the toolkit asserted on the way out"
exit "$gui_rc"

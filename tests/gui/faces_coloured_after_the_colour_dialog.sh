#!/usr/bin/env bash
# The render menu's Farbzuweisungen > Flächenfarbe on the sample house: a
# wall marked with the mouse, the bar's "Farbwahl ..." opened, a colour
# chosen and OK; F1 right after it (the keyboard still in the bar) gives
# the wall's six faces their material and opens no help.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog drawing -- "$@"
cp "$drawing" "$gui_home/tag.3d"
faces() { gui_census "$1" | sed -n 's/^wall faces [0-9]* with a material \([0-9]*\)$/\1/p'; }
before=$(faces "$gui_home/tag.3d")
[ -n "$before" ] || { echo "the census reads no wall faces of the sample"; exit 1; }

gui_step "the house opens; the render menu, Farbzuweisungen > Flächenfarbe"
gui_start_drawing "$prog" "$gui_home/tag.3d"
gui_give_until 10 gui_click_render_sphere gui_left_bar_shows render || gui_fail "the render menu does not come"
gui_click 22 $((80 + 48 * 2)); gui_click 70 $((gui_h - 22))

gui_step "the house's front wall marked"
gui_click 470 497
gui_move $((gui_w + 50)) $((gui_h + 50))

gui_step "Farbwahl ...: a colour of the palette, OK"
gui_click 1013 $((gui_h - 40))
dialog=$(gui_wait_window '^Farbwahl$' 20) || gui_fail "no colour dialog"
eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^X=/dx=/; s/^Y=/dy=/; s/^WIDTH=/dw=/; s/^HEIGHT=/dh=/; /^SCREEN/d; /^WINDOW/d')"
# A red of the palette (top left of the colour field), then OK (bottom
# left of the buttons), both with the mouse.
xdotool mousemove $((dx + 168)) $((dy + 34)) click 1; gui_settle
xdotool mousemove $((dx + 126)) $((dy + dh - 20)) click 1; gui_settle
gui_until 10 gui_not_shown '^Farbwahl$' || gui_fail "the colour dialog stays open"

gui_step "F1: the marked faces take the colour"
gui_key F1
gui_settle
gui_window_shown '^Hilfe' && gui_fail "F1 opened the help instead of finishing the input"
saved="$gui_home/coloured.3d"
gui_save_as "$saved"
after=$(faces "$saved")
echo "   wall faces with a material: before $before, after $after"
gui_quit_ok
[ "${after:-0}" -eq $((before + 6)) ] || gui_fail "the wall's six faces did not take the colour"
exit 0

#!/usr/bin/env bash
# The house without sun and lamps: F1 of Beleuchtungsdaten has no light to
# compute with; a box with the program's title says so, and no light-map
# file is left behind. The intensity dialog, with no groups to show, ends
# with the Escape key, which gives the keyboard back to the main window; the
# toolkit lays it out without complaint.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin house -- "$@"
TIRK_LAMP_HOUSE="$gui_home/dunkel.3d" TIRK_LAMP_HOUSE_DARK=1 "$house" >/dev/null || gui_fail "the house is not written"
cd "$gui_home" || exit 1

gui_step "the house opens in the top view"
gui_start "$prog" "$gui_home/dunkel.3d" 2>>"$gui_home/stderr.txt"
gui_until 10 gui_view_shows_more_than 50 || gui_fail "the drawing does not appear"

gui_step "the render menu and Ansicht: Rendern"
gui_render_menu
gui_render_display

gui_step "Bearbeiten > Bildschirmtransformationen > Beleuchtungsdaten"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_key alt+b; gui_key b; gui_key b

gui_step "F1 with no light"
gui_click $((gui_w / 2)) $((gui_h / 2))
gui_key F1
box=$(gui_wait_window '^Tirk3d$' 30) || gui_fail "no box says that there is no light"
xdotool windowfocus --sync "$box" 2>/dev/null; gui_key Return
gui_until 10 gui_not_shown '^Tirk3d$' || gui_fail "the box stays open"
[ -z "$(find "$gui_home" -name '*.vlm')" ] || gui_fail "a light-map file is left: $(find "$gui_home" -name '*.vlm')"

gui_step "Intensitäten ... without groups, ended with Escape"
gui_click 1000 $((gui_h - 40))
dlg=$(gui_wait_window '^Intensitäten Beleuchtungsdaten$') || gui_fail "no intensity dialog"
gui_settle; xdotool windowfocus --sync "$dlg" 2>/dev/null; gui_key Escape
gui_until 10 gui_not_shown '^Intensitäten Beleuchtungsdaten$' || gui_fail "Escape does not end the intensity dialog"
gui_until 5 gui_keys_with_the_main_window || gui_fail "the keyboard stays away from the main window after the intensity dialog"
gui_quiet "$gui_home/stderr.txt" "with the intensity dialog"
gui_quit
exit 0

#!/usr/bin/env bash
# Einstellungen > Raster opens the dialog "Raster festlegen"; a point clicked
# into the view becomes the grid's origin and the grid appears over the
# view; Escape ("Schließen") closes the dialog and the program goes on; it
# ends cleanly with the dialog open.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"

gui_start "$prog"
before=$(gui_view_pixels)
gui_step "Einstellungen > Raster"
gui_key alt+e r
dialog=$(gui_wait_window "Raster festlegen") || gui_fail "no grid dialog"
gui_step "origin clicked into the view"
gui_click $((gui_w / 2)) $((gui_h / 2))
with=$(gui_view_pixels)
echo "view pixels before $before, with the grid $with"
[ "$with" -gt $((before + 2000)) ] || gui_fail "the grid does not appear"
gui_step "Schließen"
xdotool windowfocus --sync "$dialog" key Escape; gui_settle
gui_until 10 gui_not_shown "Raster festlegen" || gui_fail "the dialog stays open"
gui_window_shown "Tirk3d" || gui_fail "the program ended"
gui_step "Beenden with the dialog open"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_key alt+e r
gui_wait_window "Raster festlegen" >/dev/null || gui_fail "no grid dialog the second time"
gui_quit_ok
exit 0

#!/usr/bin/env bash
# A room of four walls with a door and a window drawn with the mouse and
# zoomed into: the view, zoom window included, is the same after the save
# (which reads the drawing back) and after the program was started again
# with the saved drawing; the drawing holds
# its openings; the layer picker opened and closed leaves no trace on it.
# The window title names the drawing and marks it while it has unsaved
# changes.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog -- "$@"
gui_save_in_work zimmer.3d
title_now_is() { [ "$(xdotool getwindowname "$gui_win" 2>/dev/null)" = "$1" ]; }
same_view() {
  local n; n=$(gui_view_differs "$1")
  echo "   view pixels that differ from the drawing as saved: $n"
  [ "$n" -eq 0 ] || gui_fail "$2"
}
gui_start "$prog"

gui_step "four walls, a door in the upper one and a window in the right one"
gui_draw_walls
# Eingabe > Durchbruch/Nische: two points on a side of a wall each.
gui_click 214 $((gui_h - 22)); gui_screen_holds
gui_click 400 249; gui_click 480 249
gui_click 599 320; gui_click 599 420
gui_key F1
gui_wait_until 10 title_now_is "*Unbenannt - Tirk3d Version 0.1" || gui_fail "the title does not mark the changed drawing"

gui_step "the top bar's magnifier zooms into the room"
gui_keep_view whole
gui_zoom_to_walls
gui_until 10 gui_view_differs_from whole -gt 1000 || gui_fail "the room is not zoomed into"
gui_keep_view drawn

gui_step "Datei > Speichern unter"
gui_saved_census "$saved" '^walls'
case "$found" in "walls 4 openings 2"*) ;; *) gui_fail "the saved drawing holds $found" ;; esac
gui_wait_until 10 title_now_is "zimmer.3d - Tirk3d Version 0.1" || gui_fail "the title does not name the saved drawing"
same_view drawn "the drawing read back after the save looks different"

gui_step "the top bar's layer picker (its \"...\" part) opened over the view and closed"
gui_click 737 37
popup_covers() { [ "$(gui_view_differs drawn)" -gt 0 ]; }
gui_wait_until 10 popup_covers || gui_fail "the layer picker does not open over the view"
gui_key Escape
same_view drawn "the closed layer picker leaves a trace on the view"

gui_step "Datei > Beenden by its keys, the keyboard focus still on the layer field"
gui_quit_ok

gui_step "the program started again with the saved drawing"
gui_start "$prog" "$saved"
gui_wait_until 10 title_now_is "zimmer.3d - Tirk3d Version 0.1" || gui_fail "the title does not name the opened drawing"
same_view drawn "the reopened drawing looks different"
gui_quit
exit "$gui_rc"

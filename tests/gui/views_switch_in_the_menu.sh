#!/usr/bin/env bash
# The sample house opened, then seen from the front and in the perspective
# through the Transformation menu with real keys: each choice draws another
# picture, and the top view comes back as it was left; the oblique projection
# (Schrägriss) moves the walls' tops and goes again. After a window zoom in
# the top view the front still shows the house.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin drawing -- "$@"
gui_open_house "$prog" "$drawing" "the house opens in the top view"
gui_keep_view plan

# Transformation: > the entry of the letter: the picture differs from the
# one kept under the old name, and shows the house; it is kept under the new.
gui_view_menu() {
  gui_step "Transformation: $3"
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
  gui_key alt+t; gui_key "$1"
  # Under load (GUI tests side by side) the new picture may take long and
  # come after the screen first settles:
  # wait for it rather than judge the first quiet moment.
  gui_until 30 gui_view_differs_from "$2" -gt 50 || gui_fail "$3 looks like $2"
  echo "pixels changed: $changed"
  gui_until 10 gui_view_shows_more_than 50 || gui_fail "nothing of the house is seen in $3"
  gui_keep_view "$3"
}
gui_view_menu v plan Vorne
gui_view_menu p Vorne Perspektive

gui_step "Transformation: Drauf"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_key alt+t; gui_key d
gui_until 30 gui_view_differs_from plan -lt 50 || gui_fail "the top view does not come back as it was"
echo "pixels changed against the first top view: $changed"

# The oblique projection shows the walls' tops moved off their feet; switched
# off again the top view is as before.
gui_step "Transformation: Schrägriss on and off"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_key alt+t; gui_key c
gui_until 30 gui_view_differs_from plan -gt 200 || gui_fail "the oblique projection looks like the top view"
echo "pixels changed by the oblique projection: $changed"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_key alt+t; gui_key c
gui_until 30 gui_view_differs_from plan -lt 50 || gui_fail "the top view does not come back after the oblique projection"

# A window zoom onto the middle of the house in the top view, then the
# front again: the elevation starts from its own window with the house in
# its middle, not from the plan's zoom window.
gui_step "Fenster zoom onto the house, then Transformation: Vorne"
gui_zoom_onto_the_house
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_key alt+t; gui_key v
gui_until 30 gui_view_shows_more_than 50 || gui_fail "nothing of the house is seen from the front after the zoom"

gui_step "Datei > Beenden"
gui_quit
exit "$gui_rc"

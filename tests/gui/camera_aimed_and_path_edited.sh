#!/usr/bin/env bash
# A camera path drawn on the sample house, then with real input: Film >
# Kamera Neu opens "Vorschau Kamera", a click picks the path's first camera
# and a second click gives it a new target, F1 stores it; Film > Pfad Neu
# (mode "P Einfügen") inserts a key point into the first segment. The
# drawing saved at each step: the first camera looks at another point, then
# the path has one segment more. Escape closes the preview, and the
# camera command goes on without it.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog drawing -- "$@"
cp "$drawing" "$gui_home/haus.3d"
before="$gui_home/vorher.3d"; aimed="$gui_home/gezielt.3d"; after="$gui_home/nachher.3d"
# path_saved FILE N FAILURE: the drawing saved as FILE; the camera path its
# census lists (in path) has N figures, else FAILURE.
path_saved() {
  gui_save_as "$1"
  path=$(gui_census "$1" | grep '^camera paths')
  echo "   $path"
  case "$path" in "camera paths 1: "*" figures $2 "*) ;; *) gui_fail "$3: $path" ;; esac
}

gui_step "the house opens"
gui_start_drawing "$prog" "$gui_home/haus.3d"

gui_step "render menu, Film, a path of two segments"
gui_path_input
gui_path_drawn "300 600" "800 600" "800 300"
path_saved "$before" 2 "no path of two segments"; first=$path

gui_step "Kamera Neu: the preview, the first camera aimed anew"
gui_camera_preview_picked 330 600
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_click 500 200
gui_key F1
path_saved "$aimed" 2 "the path changed"; second=$path
[ "${first##* target }" != "${second##* target }" ] || gui_fail "the first camera kept its target ${first##* target }"

gui_step "Pfad Neu: a key point inserted into the first segment"
gui_bottom_button 2
gui_until 10 gui_not_shown "^Vorschau Kamera$" || gui_fail "the preview stays after its command"
gui_click 550 600
gui_click 550 700

gui_step "saved again"
path_saved "$after" 3 "no key point inserted"

gui_step "Kamera Neu again: Escape closes the preview, the command goes on"
gui_bottom_button 3
preview=$(gui_wait_window "^Vorschau Kamera$") || gui_fail "no camera preview the second time"
xdotool windowfocus --sync "$preview" 2>/dev/null; gui_settle; gui_key Escape
gui_until 10 gui_not_shown "^Vorschau Kamera$" || gui_fail "Escape leaves the preview open"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_click 330 600
gui_window_shown "Tirk3d" || gui_fail "the program ended"
gui_quit_ok
exit 0

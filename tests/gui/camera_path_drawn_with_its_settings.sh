#!/usr/bin/env bash
# Film > Pfad Eingabe on the sample house with real input: the path's name
# typed into the bar; "Pfad-Parameter ..." sets the lens as a focal length
# of 35 mm (the opening angle follows) and a rounding length; "Bild-
# Parameter ..." sets 25 frames a second and a free picture size, and its
# "Hintergrund ..." opens the background dialog, cancelled with Escape; then three
# points and F1 make the camera path. The saved drawing holds the path with
# those settings and cameras, read by the census.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog drawing -- "$@"
cp "$drawing" "$gui_home/haus.3d"
saved="$gui_home/rundgang.3d"

gui_step "the house opens"
gui_start_drawing "$prog" "$gui_home/haus.3d"

gui_step "render menu, Film, Pfad Eingabe"
gui_path_input

gui_step "the name typed into the bar"
gui_bar 609; gui_key ctrl+a; gui_type "Rundgang"; gui_key Tab

gui_step "Pfad-Parameter: focal length 35, rounding length 2"
gui_bar 821
dlg=$(gui_wait_window "^Pfadparameter$") || gui_fail "no path parameters dialog"
gui_into "$dlg"
gui_click 552 728                      # "Brennweite:"
gui_click 707 728; gui_key ctrl+a; gui_type "35"; gui_key Tab
gui_click 707 882; gui_key ctrl+a; gui_type "2"; gui_key Tab
gui_click 583 924                      # OK
gui_until 10 gui_not_shown "^Pfadparameter$" || gui_fail "the path parameters dialog stays open"

gui_step "Bild-Parameter: 25 frames a second, free size 400 x 300"
gui_film_picture 25 400 300

gui_step "Hintergrund ... opens the background, cancelled"
gui_click 607 598
bg=$(gui_wait_window "^Hintergrund$") || gui_fail "no background dialog"
gui_into "$bg"; gui_key Escape           # Escape cancels it
gui_until 10 gui_not_shown "^Hintergrund$" || gui_fail "the background dialog stays open"
gui_into "$sheet"
gui_film_picture_ok

gui_step "three points and F1"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
for p in "300 300" "800 300" "800 700"; do gui_click $p; done
gui_key F1

gui_step "saved and read back"
gui_saved_census "$saved" '^camera paths'
gui_quit_ok
# 2 atan(21.4 / 35) is 62.9 degrees.
case "$found" in
  "camera paths 1: Rundgang figures 2 fps 25 size 400x300 angle 62.9 rounding 2.00 target "*) ;;
  *) gui_fail "the camera path does not hold the settings: $found" ;;
esac
exit 0

#!/usr/bin/env bash
# A profile catalogue of two sections (type "Treppe": "Handlauf" 0.1 x 0.05,
# "Wange" 0.3 x 0.02, written by python's struct as the files' own layout).
# The profile command's "Typ:" button opens "Profil Auswahl": the first type
# and name are chosen, the start scaling in X typed as 2 (with "Y= X" and
# "Ende = Anfang" on, the other scales follow), OK; a path drawn with the
# mouse becomes a profile (the first click after the bar's dialog is already
# the path's first point, and F1 reaches the command). Then the mode "Neu", the dialog again, "Wange"
# clicked in its list, OK, the profile marked and F1: it is rebuilt with the
# other section (the view changes), and the saved drawing holds one profile
# named Treppe/Wange, scaled 2.
set -u
. "$(dirname "$0")/gui_lib.sh"
. "$(dirname "$0")/profile_lib.sh"
gui_begin census_prog -- "$@"

profile_catalogue
section "$work/Profile/Treppe/Handlauf.PR3" 0.10 0.05
section "$work/Profile/Treppe/Wange.PR3" 0.30 0.02
profile_started_scaled_2
profile_path_drawn 800 300 800 600
narrow=$(gui_view_pixels)

gui_step "mode Neu"
# Eingabe, P Ein, P löschen, Abschluß, Neu: one notch on the combo box of each bar.
gui_click 1020 $((gui_h - 57)) 5
gui_click 640 $((gui_h - 40)) 5
gui_click 640 $((gui_h - 40)) 5
gui_click 640 $((gui_h - 40)) 5
gui_step "Wange chosen in the dialog"
open_dialog 936 $((gui_h - 40))
dialog_click 289 91
close_dialog_ok
gui_step "the profile marked and rebuilt"
gui_click 800 450
gui_key F1
gui_wait_change 10 "$narrow" gui_view_pixels || gui_fail "the profile did not change"
wide=$(gui_view_pixels)
echo "view pixels: empty $before, Handlauf $narrow, Wange $wide"

gui_step "the saved drawing"
saved="$gui_home/profile.3d"
gui_saved_census "$saved" '^profiles'
gui_quit_ok
[ "$found" = "profiles 1: Treppe/Wange x2.000" ] || gui_fail "expected one profile Treppe/Wange scaled 2"
exit 0

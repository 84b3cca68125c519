#!/usr/bin/env bash
# The sample house zoomed in the top view, named by keys alone in
# Transformation > Namen > Namen ...: the name, typed as soon as the dialog
# opens (a space in it), goes into the name field, "Neu" keeps the view and
# the dialog stays open. Seen from the front, the name typed again and
# Return ("Aktivieren") bring the zoomed top view back. The drawing keeps its
# named views: Datei > Beenden asks to save it, and after "Ja" the program
# started again on the drawing recalls the view by its name; renamed by keys,
# it is recalled by its new name.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin drawing -- "$@"
gui_open_house "$prog" "$drawing" "the house opens in the top view"

gui_step "Fenster zoom onto the house"
gui_zoom_onto_the_house
gui_keep_view zoomed

gui_step "the zoomed view named \"mitte haus\" and kept (Neu)"
gui_names_dialog
gui_type "mitte haus"
gui_window_shown "Benannte Ansichten" || gui_fail "typing the name ended the dialog"
gui_key alt+n
gui_window_shown "Benannte Ansichten" || gui_fail "the dialog ended on Neu"
gui_key Escape
gui_until 10 gui_not_shown "Benannte Ansichten" || gui_fail "the dialog stays open after Schließen"

gui_step "Transformation: Vorne"
gui_front_view zoomed 2000

gui_step "the name typed again and Aktivieren (Return)"
gui_named_view_recalled "mitte haus" zoomed

gui_step "Datei > Beenden asks to save the named view, Ja"
gui_quit_answering alt+j
gui_wait_exit 20
[ "$gui_rc" -eq 0 ] || gui_fail "the program ended with $gui_rc"

gui_step "the saved drawing opened again, seen from the front"
gui_start_drawing "$prog" "$gui_home/haus.3d"
gui_front_view zoomed 2000
gui_step "the view recalled by its name in the reopened drawing"
gui_named_view_recalled "mitte haus" zoomed

# Umbenennen: the new name typed at once replaces the old one in the field;
# the view is recalled by it.
gui_step "the view renamed \"haus mitte\" by keys (Umbenennen)"
gui_front_view zoomed 2000
gui_names_dialog
gui_key Down
gui_rename_dialog
gui_type "haus mitte"
gui_key Return
gui_until 10 gui_not_shown "^Umbenennen$" || gui_fail "the rename dialog stays open"
xdotool windowfocus --sync "$gui_dialog" 2>/dev/null; gui_settle
xdotool key ctrl+a; gui_type "haus mitte"
gui_key Return
gui_until 10 gui_not_shown "Benannte Ansichten" || gui_fail "the dialog stays open after Aktivieren"
gui_until 30 gui_view_differs_from zoomed -lt 50 || gui_fail "the renamed view does not come back by its new name ($changed pixels differ)"

gui_step "Datei > Beenden asks again for the renamed view, Nein"
gui_quit_answering alt+n
gui_wait_exit 20
[ "$gui_rc" -eq 0 ] || gui_fail "the program ended with $gui_rc"
exit 0

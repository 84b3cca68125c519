#!/usr/bin/env bash
# Four walls drawn with the mouse, Bearbeiten > Kopieren: a window round
# them (Ctrl on the first corner), F1 ends the marking, F1 copies. Datei >
# Neu (the changed drawing not saved), Bearbeiten > Einfügen and a click:
# the walls appear in the new drawing, and the saved drawing holds them.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog -- "$@"
gui_save_in_work eingefuegt.3d
gui_start "$prog"
gui_resize 1024 768

gui_step "four walls"
gui_walls_appear

gui_step "Bearbeiten > Kopieren, a window round the walls, F1 twice"
gui_copy_drawn_walls

gui_step "Datei > Neu, the changed drawing not saved"
xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key alt+d; gui_key n
if box=$(gui_wait_window '^Tirk3d$' 5); then
  xdotool windowfocus --sync "$box" 2>/dev/null; gui_key alt+n
fi
# The walls are gone from the view.
view_empty() { [ "$(gui_view_pixels)" -lt $((walls - 500)) ]; }
gui_until 10 view_empty || gui_fail "the new drawing is not empty"
new=$(gui_view_pixels)

gui_paste_walls_and_save "$saved" "$census_prog" ""
gui_quit
exit "$gui_rc"

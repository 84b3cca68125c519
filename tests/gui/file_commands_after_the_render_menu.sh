#!/usr/bin/env bash
# After the render menu was shown and left again, Speichern unter, Öffnen
# and Speichern work and the program goes on: the recent files follow the
# menu bar the render menu replaced. The window title names the drawing.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"
mkdir -p "$gui_home/work"
gui_start "$prog"
# A program that crashed is gone, or a zombie until the shell reaps it.
alive() {
  [ -r "/proc/$gui_pid/status" ] && ! grep -q '^State:.*Z' "/proc/$gui_pid/status" || gui_fail "the program ended: $1"
}
title_now_is() { [ "$(xdotool getwindowname "$gui_win" 2>/dev/null)" = "$1" ]; }
title_is() { gui_wait_until 10 title_now_is "$1"; }
open_dialog_gone() { ! xdotool search --onlyvisible --name '^Öffnen$' >/dev/null 2>&1; }

gui_step "the render menu and back, then Datei > Speichern unter"
gui_render_menu_and_back
gui_save_as "$gui_home/work/neu.3d"
alive "after saving"
title_is "neu.3d - Tirk3d Version 0.1" || gui_fail "the title does not name the saved drawing"

gui_step "the render menu and back, then Datei > Öffnen"
gui_render_menu_and_back
dlg=$(gui_file_menu_dialog f '^Öffnen$') || gui_fail "no open dialog"
xdotool windowfocus --sync "$dlg" 2>/dev/null
gui_key ctrl+l; gui_type "~/work/neu.3d"; gui_key Return
gui_wait_until 4 open_dialog_gone || gui_dialog_return_again '^Öffnen$'
gui_wait_until 10 open_dialog_gone || gui_fail "the open dialog stays"
alive "after opening"

gui_step "the render menu and back, then Datei > Speichern"
gui_render_menu_and_back
# Saving a named drawing again keeps the state before as its backup.
for _ in 1 2 3; do
  gui_open_menu d || gui_fail "the Datei menu does not open"; gui_key s
  gui_wait_until 5 test -e "$gui_home/work/neu.S3D" && break
  alive "after Speichern"
  xdotool key Escape
done
[ -e "$gui_home/work/neu.S3D" ] || gui_fail "the drawing was not saved again"
alive "after saving again"

gui_step "Datei > Beenden"
gui_quit
exit "$gui_rc"

#!/usr/bin/env bash
# The toolkit lays the program out without complaint: no critical and no
# warning of the toolkit on the program's error output at the start, with
# the window narrowed below the width of the menu titles side by side (as a
# window manager does on a small screen), and with the open dialog shown.
# Narrowed, the menu titles give way and the Datei menu still opens by its
# key.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"
cd "$gui_home" || exit 1
log="$gui_home/stderr.txt"
quiet() { gui_quiet "$log" "$1"; }

gui_start "$prog" 2>"$log"
quiet "at the start"

gui_step "the window narrowed to 500 x 700"
gui_resize 500 700
quiet "in the narrowed window"

gui_step "Datei > Öffnen in the narrowed window"
dlg=$(gui_file_menu_dialog f '^Öffnen$') || gui_fail "no open dialog"
quiet "with the open dialog"
xdotool windowfocus --sync "$dlg" 2>/dev/null; gui_key Escape
gui_until 10 gui_not_shown '^Öffnen$' || gui_fail "the open dialog stays open"

gui_step "the window as wide as the display again, Datei > Beenden"
gui_resize 1280 1024
quiet "in the widened window"
gui_quit
exit "$gui_rc"

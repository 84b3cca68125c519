#!/usr/bin/env bash
# Opens a drawing through the open dialog and sees it drawn in the view,
# then saves it under a new name through the Save As dialog, which puts it
# on top of the recent files; after Datei > Neu (without a prototype file
# it asks for none) the second recent file opens it again; the program ends
# without asking.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin drawing -- "$@"
mkdir -p "$gui_home/work"; cp "$drawing" "$gui_home/work/haus.3d"
gui_start "$prog"
before=$(gui_view_pixels)

gui_step "Datei > Öffnen"
dlg=$(gui_file_menu_dialog f '^Öffnen$') || gui_fail "no open dialog"
xdotool windowfocus --sync "$dlg" 2>/dev/null
gui_key ctrl+l; gui_type "~/work/haus.3d"; gui_key Return
gui_until 4 gui_not_shown '^Öffnen$' || gui_dialog_return_again '^Öffnen$'
gui_until 10 gui_not_shown '^Öffnen$' || gui_fail "the open dialog stays open"
gui_wait_change 10 "$before" gui_view_pixels
after=$(gui_view_pixels)
echo "view pixels before $before, after opening $after"
[ "$after" -gt $((before + 50)) ] || gui_fail "the drawing does not appear"

gui_step "Datei > Speichern unter"
gui_save_as "$gui_home/work/neu.3d"
# The recent-file list of the settings file has the new name on top (the
# settings reach the file once the save is done).
ini=$(find "$gui_home" -name Tirk3d.ini | head -n 1)
gui_until 5 grep -q "^File1=$gui_home/work/neu.3d" "$ini"
grep -q "^File1=$gui_home/work/neu.3d" "$ini" || gui_fail "the new name is not the first recent file"
grep -q "^File2=$gui_home/work/haus.3d" "$ini" || gui_fail "the opened drawing is not in the recent files"

gui_step "Datei > Neu (no prototype file: no question), then the second recent file"
gui_open_menu d || gui_fail "the Datei menu does not open"; gui_key n
gui_wait_until 10 gui_view_empty || gui_fail "the new drawing is not empty ($(gui_view_pixels))"
xdotool search --onlyvisible --name '^Auswahl Prototypdatei$' >/dev/null 2>&1 && gui_fail "a prototype is asked for"
emptied=$(gui_view_pixels)
[ "$emptied" -lt 20 ] || gui_fail "the new drawing is not empty ($emptied)"
gui_open_menu d || gui_fail "the Datei menu does not open"; gui_key 2
gui_wait_change 10 "$emptied" gui_view_pixels
reopened=$(gui_view_pixels)
echo "view pixels after Neu $emptied, after the recent file $reopened"
[ "$reopened" -gt 50 ] || gui_fail "the recent file does not open"

gui_step "Datei > Beenden"
gui_quit
exit "$gui_rc"

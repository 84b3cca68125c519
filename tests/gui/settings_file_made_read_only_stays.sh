#!/usr/bin/env bash
# The program settings file made read-only by the user after a first run: a
# run with the sample house tells that it cannot write the file (a message
# box naming it), and after Datei > Beenden the file has its bytes and its
# mode as before.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin drawing -- "$@"

gui_step "a first run writes the settings"
gui_start "$prog"
gui_quit
ini=$(find "$gui_home" -name Tirk3d.ini | head -n 1)
[ -n "$ini" ] || gui_fail "no settings file after the first run"
chmod 444 "$ini"
cp -p "$ini" "$gui_home/Tirk3d.ini.before"

gui_open_house "$prog" "$drawing" "a run with the house: the file cannot be written, and that is told"
gui_answer_box "the settings file that cannot be written is not told"

gui_step "Datei > Beenden"
gui_quit
[ "$gui_rc" -eq 0 ] || gui_fail "the program ended with $gui_rc"
cmp -s "$ini" "$gui_home/Tirk3d.ini.before" || gui_fail "the read-only settings file was rewritten"
[ "$(stat -c %a "$ini")" = 444 ] || gui_fail "the settings file is no longer read-only ($(stat -c %a "$ini"))"
exit 0

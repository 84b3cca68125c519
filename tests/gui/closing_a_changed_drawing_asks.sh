#!/usr/bin/env bash
# A drawing recovered from an autosave file is changed: ending the program
# asks whether to save it; Cancel keeps program and drawing, No ends the
# program without writing the drawing.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin drawing -- "$@"
mkdir -m 700 "$gui_home/Tirk3d-$(id -u)"; cp "$drawing" "$gui_home/Tirk3d-$(id -u)/_ASAVE3D0.___"

gui_step "the recovery question"
"$prog" &
gui_pid=$!
box=$(gui_wait_window '^Tirk3d$') || gui_fail "no recovery question"
gui_settle; xdotool windowfocus --sync "$box" 2>/dev/null
gui_key Return
gui_win=$(gui_wait_window 'Tirk3d Version') || gui_fail "no main window"
gui_settle
gui_geometry
gui_until 10 gui_view_shows_more_than 50
recovered=$(gui_view_pixels)
[ "$recovered" -gt 50 ] || gui_fail "the recovered drawing is not shown ($recovered)"

gui_step "Cancel keeps the program and the drawing"
gui_quit_answering Escape
gui_until 10 gui_not_shown '^Tirk3d$' || gui_fail "the question stays open"
kill -0 "$gui_pid" 2>/dev/null || gui_fail "Cancel ended the program"
kept=$(gui_view_pixels)
[ "$kept" -gt 50 ] || gui_fail "Cancel dropped the drawing ($kept)"

gui_step "No ends without writing"
gui_quit_answering alt+n
gui_wait_exit 10
ls "$gui_home"/*.3d "$gui_home"/*.S3D >/dev/null 2>&1 && gui_fail "a drawing was written"
echo "recovered $recovered, kept after Cancel $kept, exit code $gui_rc"
exit "$gui_rc"

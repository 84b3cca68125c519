#!/usr/bin/env bash
# Two copies running side by side (the limit raised to two): four walls
# drawn and copied in the first, Bearbeiten > Einfügen and a click in the
# second, which then saves a drawing holding the four walls. The clip
# travels through the X clipboard from one process to the other.
set -u
prog="$1"; PROBE="$2"; census_prog="$3"; OUT=$(dirname "$PROBE")
[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 1; }
. "$(dirname "$0")/gui_lib.sh"
gui_init_home
first_pid=""
cleanup_both() {
  [ -n "$first_pid" ] && kill "$first_pid" 2>/dev/null
  gui_cleanup
}
trap cleanup_both EXIT
gui_save_in_work zweite_kopie.3d
gui_start "$prog"
gui_resize 1024 768

gui_step "the limit of running copies raised to two"
ini=$(find "$gui_home" -name Dazizodu.ini | head -n 1)
[ -n "$ini" ] || gui_fail "no shared settings file"
sed -i 's/^MaxInstance3D=.*/MaxInstance3D=2/' "$ini"
grep -q '^MaxInstance3D=2' "$ini" || gui_fail "the limit is not in the settings file"

gui_step "four walls in the first copy"
gui_walls_appear

gui_step "Bearbeiten > Kopieren, a window round the walls, F1 twice"
gui_copy_drawn_walls

gui_step "the second copy starts beside the first"
first_pid=$gui_pid; first_win=$gui_win
# The first copy holds the clipboard: the waits wait for both.
gui_pids=$first_pid
# Out of the way, so that the second copy's window takes the input.
xdotool windowmove --sync "$first_win" 1200 900 2>/dev/null || xdotool windowmove "$first_win" 1200 900
"$prog" &
gui_pid=$!
gui_win=""
second_shown() {
  kill -0 "$gui_pid" 2>/dev/null || gui_fail "the second copy ended"
  gui_win=$(xdotool search --all --onlyvisible --pid "$gui_pid" --name 'Tirk3d Version' 2>/dev/null | head -n 1)
  [ -n "$gui_win" ]
}
gui_until 30 second_shown || gui_fail "the second copy shows no main window"
gui_settle
xdotool windowactivate --sync "$gui_win" 2>/dev/null || xdotool windowfocus --sync "$gui_win" 2>/dev/null || true
gui_resize 1024 768
new=$(gui_view_pixels)
kill -0 "$first_pid" 2>/dev/null || gui_fail "the first copy ended"

gui_paste_walls_and_save "$saved" "$census_prog" " in the second copy"
gui_quit
kill -0 "$first_pid" 2>/dev/null || gui_fail "the first copy ended before the second"
exit "$gui_rc"

#!/usr/bin/env bash
# A drawing named on the command line is opened and drawn in the view; a
# shell command other than opening a file (an option) ends the start-up
# without a window.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin drawing -- "$@"
cp "$drawing" "$gui_home/haus.3d"

gui_step "an option ends the start-up"
timeout 30 "$prog" -p "$gui_home/haus.3d"
[ $? -eq 124 ] && gui_fail "the start-up went on"
xdotool search --onlyvisible --name 'Tirk3d' >/dev/null 2>&1 && gui_fail "a window stayed"

gui_step "the named drawing opens"
gui_start "$prog" "$gui_home/haus.3d"
gui_until 10 gui_view_shows_more_than 50
drawn=$(gui_view_pixels)
echo "view pixels $drawn"
[ "$drawn" -gt 50 ] || gui_fail "the drawing does not appear"

#!/usr/bin/env bash
# The sample house opened; a section defined with the real mouse by two
# points of its line and a point behind it, generated with F1 and stored
# under the default name; the top view chosen again, then the section
# recalled from Transformation > Schnitte: it shows the picture it showed
# when it was made.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin drawing -- "$@"
gui_open_house "$prog" "$drawing" "the house opens in the top view"
X=$gui_x; Y=$gui_y; WIDTH=$gui_w; HEIGHT=$gui_h

gui_step "the house opens filling the view"
gui_until 10 gui_view_shows_more_than 2000 || gui_fail "the house does not fill the view"
gui_keep_view plan

gui_step "Bildschirmtransformationen, the section button, the section line across the house, a point behind it, F1"
vx=$((WIDTH / 2)); vy=$((HEIGHT / 2))
gui_section_defined $((vx - 450)) $vy $((vx + 450)) $vy $vx $((vy - 200))
changed=$(gui_view_differs plan)
echo "pixels changed against the top view: $changed"
[ "$changed" -gt 50 ] || gui_fail "the section is not shown"
gui_until 10 gui_view_shows_more_than 50 || gui_fail "nothing of the house is seen in the section"
gui_keep_view section
title=$(xdotool getwindowname "$gui_win")
echo "window title: $title"

gui_step "Transformation: Drauf"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_key Escape; gui_key Escape
gui_key alt+t; gui_key d
changed=$(gui_view_differs section)
echo "pixels changed against the section: $changed"
[ "$changed" -gt 50 ] || gui_fail "the top view does not come back"

gui_step "Transformation: Schnitte > 1 SCHNITT"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_key alt+t; gui_key s; gui_key 1
changed=$(gui_view_differs section)
echo "pixels changed against the section as it was made: $changed"
[ "$changed" -lt 50 ] || gui_fail "the recalled section does not look as it was made"

gui_step "Datei > Beenden"
gui_quit_answering alt+n
gui_wait_exit 20
exit 0

#!/usr/bin/env bash
# The sample house in the render menu's real-time top view; the orbit chosen from
# Bearbeiten > Bildschirmtransformationen > Drehen, its centre and the eye's
# start clicked with the real mouse: the real-time perspective shows the
# house; F1 turns the eye around it (the picture keeps changing) until
# Escape cancels the progress, after which the picture comes to rest.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin drawing -- "$@"
gui_open_house "$prog" "$drawing" "the house opens"
WIDTH=$gui_w; HEIGHT=$gui_h


gui_step "the render menu, Transformation: Drauf"
gui_render_menu
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_key alt+t; gui_key d

gui_step "the house opens filling the view"
gui_until 10 gui_view_shows_more_than 2000 || gui_fail "the house does not fill the view"

gui_step "Ansicht: Rendern shows the house from above"
gui_render_display
gui_keep_view top

gui_step "Bearbeiten > Bildschirmtransformationen > Drehen; the centre and the eye"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_key alt+b; gui_key b; gui_key d
vx=$((WIDTH / 2)); vy=$((HEIGHT / 2))
gui_click $vx $vy
gui_click $vx $((vy + HEIGHT / 3))
gui_until 20 gui_view_differs_from top -gt 1000 || gui_fail "the view does not turn to the perspective"
gui_until 20 gui_shows_the_house || gui_fail "the perspective shows nothing of the house"
echo "pixels of the house: $shown"
gui_keep_view start

# While the eye turns the screen never settles: the pictures are taken as
# they are.
shot() { "$PROBE" save "$(gui_view_file "$1")"; }
moved_since() { changed=$("$PROBE" diff "$(gui_view_file "$1")" $(gui_view_rect)); [ "$changed" -gt 200 ]; }

gui_step "F1 turns the eye around the house"
gui_move $vx $vy  # keys reach the view while the mouse is over it
xdotool key F1
gui_until 20 moved_since start || gui_fail "the picture does not change while the eye turns"
echo "pixels changed: $changed"
shot turning
gui_until 20 moved_since turning || gui_fail "the turn stops by itself"

gui_step "Escape in the progress strip cancels the turn: the picture comes to rest"
strip=$(xdotool search --onlyvisible --name '^Working$' | head -1)
[ -n "$strip" ] || gui_fail "no progress strip while the eye turns"
xdotool windowfocus --sync "$strip" 2>/dev/null; xdotool key Escape
gui_keep_view stopped
changed=$(gui_view_differs stopped)
echo "pixels changed after the cancel: $changed"
[ "$changed" -lt 50 ] || gui_fail "the eye still turns after the cancel"

# The orbit moved the eye only: the program ends, asking first whether to
# save when it counts the drawing changed (the answer is No).
gui_step "Datei > Beenden"
xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key alt+d; gui_key b
ended_or_asked() { gui_ended || gui_window_shown '^Tirk3d$'; }
gui_until 20 ended_or_asked || gui_fail "the program neither ends nor asks"
if ! gui_ended; then
  box=$(gui_wait_window '^Tirk3d$') && xdotool windowfocus --sync "$box" 2>/dev/null
  gui_key alt+n
fi
gui_wait_exit 20
exit 0

#!/usr/bin/env bash
# The sample house opened, then seen from the front and in the perspective
# through the Transformation menu with real keys: each choice draws another
# picture, and the top view comes back as it was left.
set -u
prog="$1"; PROBE="$2"; drawing="$3"; OUT=$(dirname "$PROBE")
[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 1; }
. "$(dirname "$0")/gui_lib.sh"
gui_init_home; trap gui_cleanup EXIT
cp "$drawing" "$gui_home/haus.3d"

gui_step "the house opens in the top view"
gui_start "$prog" "$gui_home/haus.3d"
gui_geometry
gui_until 10 gui_view_shows_more_than 50 || gui_fail "the drawing does not appear"
gui_keep_view plan

# Transformation: > the entry of the letter: the picture differs from the
# one kept under the old name, and shows the house; it is kept under the new.
gui_view_menu() {
  gui_step "Transformation: $3"
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
  gui_key alt+t; gui_key "$1"
  # Under load (GUI tests side by side) the new picture may take long and
  # come after the screen first settles:
  # wait for it rather than judge the first quiet moment.
  gui_until 30 gui_view_differs_from "$2" -gt 50 || gui_fail "$3 looks like $2"
  echo "pixels changed: $changed"
  gui_until 10 gui_view_shows_more_than 50 || gui_fail "nothing of the house is seen in $3"
  gui_keep_view "$3"
}
gui_view_menu v plan Vorne
gui_view_menu p Vorne Perspektive

gui_step "Transformation: Drauf"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_key alt+t; gui_key d
gui_until 30 gui_view_differs_from plan -lt 50 || gui_fail "the top view does not come back as it was"
echo "pixels changed against the first top view: $changed"

gui_step "Datei > Beenden"
gui_quit
exit "$gui_rc"

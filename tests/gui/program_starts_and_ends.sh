#!/usr/bin/env bash
# Starts the program, waits for its main window (which fills the display),
# quits through the menu by keyboard and checks the exit code.
set -u
prog="$1"; PROBE="${2:-}"; OUT=$(mktemp -d)
[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 1; }
. "$(dirname "$0")/gui_lib.sh"
gui_init_home; trap 'gui_cleanup; rm -rf "$OUT"' EXIT

gui_start "$prog"
# The new drawing's name and the program's title.
title_now_fits() { case "$(xdotool getwindowname "$gui_win")" in "Unbenannt - Tirk3d Version "*) ;; *) false ;; esac; }
gui_wait_until 10 title_now_fits || gui_fail "unexpected title: $(xdotool getwindowname "$gui_win")"
title=$(xdotool getwindowname "$gui_win")

gui_step "the first start fills the display"
# As a maximised window does (here no window manager maximises it).
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
gui_geometry
[ "$gui_w" -eq "$screen_w" ] && [ "$gui_h" -eq "$screen_h" ] ||
  gui_fail "the window is ${gui_w}x${gui_h} on a ${screen_w}x${screen_h} display"

gui_step "Datei > Beenden"
gui_quit
echo "title: $title, exit code $gui_rc"
exit "$gui_rc"

#!/usr/bin/env bash
# A drawing whose name begins with a dash ("-Entwurf 2 ä.3d", with a space
# and an umlaut too) is named on the command line after "--", which ends the
# options: the program opens it and draws it in the view, its name in the
# title, instead of taking the name for an option and ending at once.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin drawing -- "$@"
cd "$gui_home" || exit 1
name="-Entwurf 2 ä.3d"
cp "$drawing" "$gui_home/$name"

gui_step "tirk3d -- '$name'"
gui_start "$prog" -- "$name"
gui_until 10 gui_view_shows_more_than 50
drawn=$(gui_view_pixels)
title=$(xdotool getwindowname "$gui_win")
echo "view pixels $drawn, title: $title"
[ "$drawn" -gt 50 ] || gui_fail "the drawing does not appear"
case "$title" in "$name"*) ;; *) gui_fail "the title does not name the drawing" ;; esac

gui_step "Datei > Beenden"
gui_quit_ok

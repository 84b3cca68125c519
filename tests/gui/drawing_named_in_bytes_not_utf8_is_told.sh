#!/usr/bin/env bash
# A drawing named on the command line in bytes that are no UTF-8 text (an
# umlaut of an older system's code page): the toolkit cannot take the name,
# so the program says in its message box that the name is not valid, and
# then starts with a new drawing; another drawing whose name reads the same
# in UTF-8 is not opened in its place.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin drawing -- "$@"
work="$gui_home/work"
mkdir -p "$work"
latin="$work/h$(printf '\344')us.3d"
cp "$drawing" "$latin"
cp "$drawing" "$work/h$(printf '\303\244')us.3d"

gui_step "started with the name in Latin-1"
"$prog" "$latin" &
gui_pid=$!
box=$(gui_wait_window '^Tirk3d$' 30) || gui_fail "the name is not told"
xdotool windowfocus --sync "$box" 2>/dev/null; gui_settle
gui_key Return
gui_until 10 gui_not_shown '^Tirk3d$' || gui_fail "the box stays open"
gui_win=$(gui_wait_window 'Tirk3d Version' 30) || gui_fail "no main window after the message"
case "$(xdotool getwindowname "$gui_win")" in
  Unbenannt*) ;;
  *) gui_fail "a drawing was opened: $(xdotool getwindowname "$gui_win")" ;;
esac
gui_geometry

gui_step "Datei > Beenden"
gui_quit
echo "the name that is no UTF-8 text was told; the program started with a new drawing"
exit 0

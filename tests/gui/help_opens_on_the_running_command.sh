#!/usr/bin/env bash
# Help with the real keyboard and mouse: with no command running, Hilfe >
# Hilfe... opens the help book on its start page; with the wall input chosen
# on the tool bars it opens on the page of that command ("Wand eingeben").
# F1 in a field of the parameter bar is the input's F1 and opens no help.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"
log="$gui_home/stderr.txt"

gui_start "$prog" 2>"$log"
X=$gui_x; Y=$gui_y; WIDTH=$gui_w; HEIGHT=$gui_h

help_window() { gui_wait_window "^Hilfe: $1\$" 20; }
close_help() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null
  xdotool key --window "$1" ctrl+w 2>/dev/null; gui_settle
  xdotool windowclose "$1" 2>/dev/null || xdotool windowkill "$1" 2>/dev/null
  gui_until 10 gui_not_shown "^Hilfe: " || gui_fail "the help window does not close"
  xdotool windowactivate --sync "$gui_win" 2>/dev/null || xdotool windowfocus --sync "$gui_win" 2>/dev/null
  gui_settle
}

gui_step "Hilfe > Hilfe... without a running command: the start page"
gui_key alt+h; gui_key h
w=$(help_window "Tirk3d Hilfe") || gui_fail "no help window on its start page"
gui_quiet "$log" "as the help window opens"
close_help "$w"

gui_step "Eingabe > Wand, then Hilfe > Hilfe...: the wall input's page"
top=$(gui_left_bar_top) || gui_fail "no left tool bar"
gui_click 24 $((top + 24))
gui_click $((52 + 2 * 48 + 24)) $((HEIGHT - 20))
gui_key alt+h; gui_key h
w=$(help_window "Wand eingeben") || {
  xdotool search --onlyvisible --name "Hilfe" getwindowname %@ 2>/dev/null
  gui_fail "the help window does not show the wall input's topic"
}
close_help "$w"

# In the running command's parameter bar F1 finishes the input as it does
# in the view (the faces coloured after the colour dialog show its effect).
gui_step "F1 in the wall thickness field of the parameter bar"
gui_click 919 $((HEIGHT - 58))
gui_key F1
gui_settle
gui_window_shown "^Hilfe: " && gui_fail "F1 in the parameter bar opened the help"

gui_step "Datei > Beenden"
gui_quit
gui_wait_exit 20
exit 0

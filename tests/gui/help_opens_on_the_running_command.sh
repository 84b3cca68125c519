#!/usr/bin/env bash
# Help with the real keyboard and mouse: with no command running, Hilfe >
# Hilfe... opens the help book on its start page; with the wall input chosen
# on the tool bars it opens on the page of that command ("Wand eingeben").
# F1 in a field of the parameter bar is the input's F1 and opens no help.
# The help window closes by Escape, by Ctrl+W and by its title bar's close
# button, and comes back whole each time: the toolkit never complains.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"
log="$gui_home/stderr.txt"

gui_start "$prog" 2>"$log"
X=$gui_x; Y=$gui_y; WIDTH=$gui_w; HEIGHT=$gui_h

help_window() { gui_wait_window "^Hilfe: $1\$" 20; }
# close_help WINDOW KEY: the help window closed by the key, or by its title
# bar's close button for "title-bar".
close_help() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null
  gui_settle
  if [ "$2" = title-bar ]; then gui_close_by_title_bar "$1"; else xdotool key "$2"; fi
  gui_until 10 gui_not_shown "^Hilfe: " || gui_fail "the help window does not close by $2"
  xdotool windowactivate --sync "$gui_win" 2>/dev/null || xdotool windowfocus --sync "$gui_win" 2>/dev/null
  gui_settle
  gui_quiet "$log" "after the help window closed by $2"
}

gui_step "Hilfe > Hilfe... without a running command: the start page"
gui_key alt+h; gui_key h
w=$(help_window "Tirk3d Hilfe") || gui_fail "no help window on its start page"
gui_quiet "$log" "as the help window opens"
close_help "$w" Escape

gui_step "Eingabe > Wand, then Hilfe > Hilfe...: the wall input's page"
top=$(gui_left_bar_top) || gui_fail "no left tool bar"
gui_click 24 $((top + 24))
gui_click $((52 + 2 * 48 + 24)) $((HEIGHT - 20))
gui_key alt+h; gui_key h
w=$(help_window "Wand eingeben") || {
  xdotool search --onlyvisible --name "Hilfe" getwindowname %@ 2>/dev/null
  gui_fail "the help window does not show the wall input's topic"
}
close_help "$w" ctrl+w

gui_step "Hilfe > Hilfe... once more, closed by the title bar"
gui_key alt+h; gui_key h
w=$(help_window "Wand eingeben") || gui_fail "the help window does not come back on the wall input's topic"
close_help "$w" title-bar
gui_step "Hilfe > Hilfe... after the title bar closed it"
gui_key alt+h; gui_key h
w=$(help_window "Wand eingeben") || gui_fail "the help window does not come back after its title bar closed it"
close_help "$w" Escape

# In the running command's parameter bar F1 finishes the input as it does
# in the view (the faces coloured after the colour dialog show its effect).
gui_step "F1 in the wall thickness field of the parameter bar"
gui_click 919 $((HEIGHT - 58))
gui_key F1
gui_settle
gui_window_shown "^Hilfe: " && gui_fail "F1 in the parameter bar opened the help"

gui_step "Datei > Beenden"
gui_quit
gui_quiet "$log" "at the end"
exit 0

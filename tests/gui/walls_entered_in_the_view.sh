#!/usr/bin/env bash
# Chooses the wall input on the bottom tool bar (group 1200, third button),
# clicks a room of four walls into the view with the real mouse, closes it at
# its start and finishes with F1: the walls appear in the view, and the
# drawing saved through Save As holds four walls.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog -- "$@"

gui_start "$prog"
X=$gui_x; Y=$gui_y; WIDTH=$gui_w; HEIGHT=$gui_h
# The first left button lies below the menu and top bars, in the face colour d4d0c8.
top=$(gui_left_bar_top) || gui_fail "no left tool bar"
gui_step "Eingabe > Wand"
gui_click 24 $((top + 24))
gui_click $((52 + 2 * 48 + 24)) $((HEIGHT - 20))
vx=$((X + WIDTH / 4)); vy=$((Y + HEIGHT / 4)); vw=$((WIDTH / 2)); vh=$((HEIGHT / 2))
drawn() { xdotool mousemove $((X + WIDTH - 5)) $((Y + HEIGHT - 5)); gui_settle; "$PROBE" count $vx $vy $vw $vh FFFFFF; }
before=$(drawn)
gui_step "four walls clicked into the view"
for p in "0 0" "200 0" "200 150" "0 150" "0 0"; do
  set -- $p
  xdotool mousemove $((vx + 50 + $1)) $((vy + 200 - $2)) click 1
  gui_settle
done
gui_key F1
after=$(drawn)
echo "view pixels before $before, after the walls $after"
[ "$after" -gt $((before + 500)) ] || gui_fail "the walls do not appear"

gui_step "Datei > Speichern unter"
gui_save_as "$gui_home/raum.3d"
found=$(gui_census "$gui_home/raum.3d" | grep '^walls')
echo "saved drawing: $found"
case "$found" in
  "walls 4 "*) ;;
  *) gui_fail "the saved drawing does not hold four walls" ;;
esac
exit 0

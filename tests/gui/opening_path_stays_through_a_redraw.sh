#!/usr/bin/env bash
# Wand Durchbruch with four points and two drawn paths ("4 P + 2 Polygone"
# in the bar's "Modus:"), on a wall drawn with the mouse and zoomed in: the
# four points on the wall's sides, then the first path drawn with the mouse
# from the first point and closed by F1. While the second path is asked
# for, the first one stays on screen through a redraw of the view
# (Neuzeichnen on the top bar); the view painted from the drawing lacked it
# while the input went on with it.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"
gui_start_with_walls "$prog"

gui_step "the top wall zoomed in"
gui_zoom_window 400 225 500 275
gui_move $((gui_w + 50)) $((gui_h + 50))
# The pixels drawn in the box left of the opening's first jamb, between
# the sides, which only the first path crosses.
path_box() {
  gui_move $((gui_w + 50)) $((gui_h + 50))
  "$PROBE" count $((gui_x + 378)) $((gui_y + a + 3)) 18 $((b - a - 5)) FFFFFF
}

gui_step "Wand Durchbruch, 4 P + 2 Polygone: the four points"
gui_click 22 80
gui_click 214 $((gui_h - 22))
gui_click 888 $((gui_h - 51)); gui_key Down; gui_key Down; gui_key Down; gui_key Return
# The view takes the room the command's bar leaves it: the sides are looked
# for once the bar is there.
gui_move $((gui_w + 50)) $((gui_h + 50))
# The wall's two sides: the first two dark rows of column 500 below y 300.
sides=()
for y in $(seq 300 600); do
  c=$("$PROBE" pixel $((gui_x + 500)) $((gui_y + y)) | tr "A-F" "a-f")
  if [ "$c" != "ffffff" ]; then
    [ ${#sides[@]} -gt 0 ] && [ $((y - ${sides[-1]})) -le 2 ] && continue
    sides+=("$y")
  fi
  [ ${#sides[@]} -ge 2 ] && break
done
[ ${#sides[@]} -ge 2 ] || gui_fail "the wall's sides are not found (rows ${sides[*]:-none})"
a=${sides[0]}; b=${sides[1]}; mid=$(((a + b) / 2))
[ $((b - a)) -ge 8 ] || gui_fail "the wall is too thin on screen ($a to $b)"
echo "   sides at $a and $b"

empty=$(path_box)
for p in "400 $a" "600 $a" "400 $b" "600 $b"; do gui_click $p; done

gui_step "the first path from the first point, closed by F1"
gui_click 380 "$mid"
gui_move 380 "$mid"; gui_key F1
drawn=$(path_box)
[ "$drawn" -gt $((empty + 10)) ] || gui_fail "the first path is not shown ($empty, then $drawn pixels)"

gui_step "a redraw keeps it"
gui_click 294 37
redrawn=$(path_box)
echo "   pixels of the path's box: $empty before, $drawn with the path, $redrawn redrawn"
[ "$redrawn" -ge $((drawn - 2)) ] || gui_fail "the first path is gone after the redraw ($redrawn of $drawn pixels)"
gui_move 400 300; gui_key Escape
exit 0

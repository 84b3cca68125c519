#!/usr/bin/env bash
# Every sample drawing named on the command line opens with the drawing in
# view: the box round the view's drawn pixels lies inside the view and is
# no tiny figure. The window then changes its size twice, as the window
# manager of a busy machine gives the final size only after the drawing is
# shown; the drawing stays in view each time.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin samples -- "$@"

# The box round the view's pixels that are not white, as "X0 Y0 X1 Y1"
# inside the view's rectangle (gui_view_rect); the mouse leaves first.
view_bounds() {
  gui_move $((gui_w + 50)) $((gui_h + 50))
  "$PROBE" bounds $(gui_view_rect) FFFFFF
}

# The drawing is in view: no drawn pixel on the view's border rows and
# columns, and its box at least a third of the view's width or height.
in_view() {
  local b vw=$((gui_w - 60)) vh=$((gui_h - 132))
  b=$(view_bounds)
  bounds="$b"
  [ "$b" = "none" ] && return 1
  set -- $b
  [ "$1" -gt 2 ] && [ "$2" -gt 2 ] && [ "$3" -lt $((vw - 3)) ] && [ "$4" -lt $((vh - 3)) ] || return 1
  [ $(($3 - $1)) -ge $((vw / 3)) ] || [ $(($4 - $2)) -ge $((vh / 3)) ]
}

checked=0
for drawing in "$samples"/*.3d; do
  name=$(basename "$drawing")
  cp "$drawing" "$gui_home/$name"
  gui_step "$name opens in view"
  gui_start "$prog" "$gui_home/$name"
  gui_until 20 gui_view_shows_more_than 50 || gui_fail "$name does not appear"
  gui_until 10 in_view || gui_fail "$name is not in view (drawn box $bounds of $((gui_w - 60))x$((gui_h - 132)))"
  echo "   drawn box $bounds"
  for size in "900 640" "1200 900"; do
    gui_step "$name stays in view at $size"
    gui_resize $size
    gui_until 10 in_view || gui_fail "$name leaves the view at $size (drawn box $bounds)"
    echo "   drawn box $bounds"
  done
  gui_quit
  [ "$gui_rc" -eq 0 ] || gui_fail "$name: the program ended with $gui_rc"
  checked=$((checked + 1))
done
[ "$checked" -ge 2 ] || gui_fail "fewer than two samples found in $samples"
exit 0

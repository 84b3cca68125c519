#!/usr/bin/env bash
# Drag and drop inside the rich-text editor with the mouse: the first word
# of a typed line, selected and dragged behind the line's end, moves there
# (no keys held: a move); dragged with Ctrl held, the line's first five
# characters are copied there; the text saved with the drawing reads so.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog -- "$@"
saved="$gui_home/dragged.3d"

gui_start_focused "$prog"

gui_step "the editor on a new text, a line typed"
gui_formatted_text_input
gui_open_editor 300 300
gui_type "eins zwei"

# line_bounds: the line's ink in the text area below the bars and the ruler
# (x0 y0 x1 y1 relative to its corner), the selection ended first.
line_bounds() {
  xdotool mousemove --window "$editor" 700 500 click 1; gui_settle
  read -r x0 y0 x1 y1 <<<"$("$PROBE" bounds $((ed_x + 10)) $((ed_y + 130)) 600 80 FFFFFF)"
  [ -n "${y1:-}" ] || gui_fail "the line is not shown"
}
# drag_to_the_end CHARS LENGTH [KEY]: the first CHARS characters of the
# line of LENGTH selected and dragged from their middle to a place right of
# the line's end, KEY held while the mouse moves.
drag_to_the_end() {
  line_bounds
  gui_key Home
  for _ in $(seq "$1"); do xdotool key shift+Right; done
  gui_settle
  local y=$((130 + (y0 + y1) / 2)) from=$((10 + x0 + (x1 - x0) * $1 / (2 * $2))) to=$((10 + x1 + 6))
  xdotool mousemove --window "$editor" "$from" "$y" mousedown 1
  [ -n "${3:-}" ] && xdotool keydown "$3"
  gui_settle
  # Each step of the drag is taken in by the program before the next (on a
  # busy machine the drag starts late, and steps it has not seen are lost).
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$editor" $((from + (to - from) * step / 8)) "$y"
    sleep 0.1
    gui_settle
  done
  gui_settle
  xdotool mouseup 1
  # The editor reads the held key as it takes the drop in, which on a busy
  # machine comes well after the button's release: the key stays held until
  # the line has grown by the copy.
  if [ -n "${3:-}" ]; then
    gui_until 30 line_longer_than $((x1 + (x1 - x0) * $1 / (2 * $2))) ||
      gui_fail "the drop with $3 held copies nothing"
    xdotool keyup "$3"
  fi
  gui_settle
}
# line_longer_than X: the line's ink (with a selection's highlight) reaches
# right of X.
line_longer_than() {
  local right
  right=$("$PROBE" bounds $((ed_x + 10)) $((ed_y + 130)) 600 80 FFFFFF | cut -d' ' -f3)
  [[ $right =~ ^[0-9]+$ ]] && [ "$right" -gt "$1" ]
}

gui_step "the first word dragged behind the line: it moves"
drag_to_the_end 4 9
gui_step "the first five characters dragged behind it with Ctrl held: a copy"
drag_to_the_end 5 9 ctrl
gui_editor_saved

gui_step "the text placed and the drawing saved"
gui_text_placed 340 320
gui_saved_census "$saved" '^formatted texts'
gui_quit
case "$found" in "formatted texts 1:  zweieins zwei") ;; *) gui_fail "expected the first word moved, then five characters copied behind the line" ;; esac
echo "the dragged word moved behind the line, the characters dragged with Ctrl were copied"
exit 0

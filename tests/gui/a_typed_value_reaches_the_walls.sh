#!/usr/bin/env bash
# A value typed into a field of the parameter bar reaches the wall input
# whichever way the field is left. A click into the drawing view takes the
# focus and is the first corner at once; the field hands its value on as it
# loses the focus. A value closed with Return gives the focus back to the
# view at once: the next key (Return at the mouse) picks the first corner.
# Four corners and the first one snapped again give four walls; a lost
# corner would give three.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog -- "$@"

# The wall bar's thickness field, in the first of its two rows at 1280
# pixels (as in the first drawing journey).
walls_after_typing() {
  local saved="$gui_home/$1.3d" value="$2" close="$3" found
  gui_start "$prog"
  gui_resize 1280 1000
  gui_wall_input
  gui_click 915 $((gui_h - 57)); gui_key ctrl+a; gui_type "$value"
  if [ "$close" = Return ]; then
    gui_key Return; gui_move 300 200; gui_key Return
  else
    gui_click 300 200
  fi
  for p in "600 200" "600 500" "300 500"; do gui_click $p; done
  gui_move 306 206; gui_key F3; gui_key Return
  gui_key F1
  gui_save_as "$saved"
  found=$(gui_census "$saved" | grep '^wall' | tr '\n' ' ')
  echo "   $found"
  gui_quit
  [ "$gui_rc" -eq 0 ] || gui_fail "the program ended with $gui_rc"
  case "$found" in "walls 4 "*"wall thickness $4 $4 "*) ;; *) gui_fail "expected four walls $4 thick" ;; esac
}

gui_step "a value typed, then a click into the view"
walls_after_typing typed "0,55" "" 0.550
gui_step "a value closed with Return, then Return in the view"
walls_after_typing returned "0,45" Return 0.450
echo "the typed values reached the walls"

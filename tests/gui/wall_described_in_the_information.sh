#!/usr/bin/env bash
# Key I starts "Info" and opens the dialog "Information"; a click on a wall
# drawn with the mouse fills its list with the wall's lines, a click where
# nothing lies empties it again, and "Schließen" ends the command with the
# dialog. The list is compared with a screenshot taken before the pick.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"
gui_start_with_walls "$prog"

gui_step "key I: the dialog"
# The key goes to the drawing view under the mouse.
gui_move 450 375
xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key i
dialog=$(gui_wait_window "^Information$") || gui_fail "no information dialog"
gui_settle
eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^X=/dx=/; s/^Y=/dy=/; s/^WIDTH=/dw=/; s/^HEIGHT=/dh=/; /^SCREEN/d; /^WINDOW/d')"
echo "dialog at $dx,$dy size ${dw}x$dh"
# The dialog may cover the drawing: the walls are picked where it is not.
pick_x=300; pick_y=375
if [ $((gui_x + pick_x)) -ge "$dx" ] && [ $((gui_x + pick_x)) -le $((dx + dw)) ] && \
   [ $((gui_y + pick_y)) -ge "$dy" ] && [ $((gui_y + pick_y)) -le $((dy + dh)) ]; then pick_x=600; fi
list_changed() { "$PROBE" diff "$OUT/info-empty-$$.png" $((dx + 4)) $((dy + 4)) $((dw - 8)) $((dh / 2)); }
gui_move $((gui_w + 50)) $((gui_h + 50))
"$PROBE" save "$OUT/info-empty-$$.png" || gui_fail "no screenshot"

gui_step "a click on the wall"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_click "$pick_x" "$pick_y"
gui_move $((gui_w + 50)) $((gui_h + 50))
filled() { [ "$(list_changed)" -gt 400 ]; }
gui_until 10 filled || gui_fail "the list shows no lines ($(list_changed) pixels changed)"
echo "   list pixels changed by the wall's lines: $(list_changed)"

gui_step "a click where nothing lies"
gui_click 450 375
gui_move $((gui_w + 50)) $((gui_h + 50))
emptied() { [ "$(list_changed)" -lt 100 ]; }
gui_until 10 emptied || gui_fail "the list keeps the wall's lines ($(list_changed) pixels changed)"
rm -f "$OUT/info-empty-$$.png"

gui_step "Schließen"
xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog" 2>/dev/null
gui_key Escape
gui_until 10 gui_not_shown "^Information$" || gui_fail "the dialog stays open"
gui_step "Datei > Beenden, No ends"
gui_quit_answering alt+n; gui_wait_exit 20
[ "$gui_rc" -eq 0 ] || gui_fail "the program ended with $gui_rc"
exit 0

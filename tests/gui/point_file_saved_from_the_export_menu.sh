#!/usr/bin/env bash
# Export > Massenberechnung: the mode "A" (every element), the name and
# folder chosen through the bar's "Datei:" dialog, F1. The program confirms
# the save, and the file in the chosen folder is a point file: "PKT ",
# version 2 and the final 0 (the walls drawn have no material, which gives
# them no body record), read back by Python's struct.
set -u
prog="$1"; PROBE="$2"; OUT=$(dirname "$PROBE")
. "$(dirname "$0")/gui_lib.sh"
gui_begin
file="$gui_home/work/massen.pkt"
mkdir -p "$gui_home/work"
gui_start "$prog"

gui_step "four walls"
gui_draw_walls

gui_step "Export, Massenberechnung, mode A"
# The left bar's eleventh group, the bottom bar's second button; the
# radio "A" and the "Datei:" button in the parameter bar.
gui_click 22 $((80 + 48 * 10)); gui_click 110 $((gui_h - 22))

gui_step "the name through the Datei dialog"
# On a busy machine the parameter bar can come after the screen settled, so
# that the clicks on "A" and "Datei:" hit nothing: they are given again
# while no dialog came. Both are harmless twice (the dialog is modal).
dlg=""
for attempt in 1 2 3; do
  gui_click 677 967
  gui_click 674 995
  if gui_until 10 gui_window_shown '^Speichern PKT-Datei$' 2>/dev/null; then
    dlg=$(gui_wait_window '^Speichern PKT-Datei$') && break
  fi
  echo "   no file dialog yet (attempt $attempt): the bar's clicks again"
done
[ -n "$dlg" ] || gui_fail "no file dialog"
xdotool windowfocus --sync "$dlg" 2>/dev/null
gui_key ctrl+a; gui_type "$(gui_dialog_name "$file")"; gui_key Return
gui_until 4 gui_not_shown '^Speichern PKT-Datei$' || gui_dialog_return_again '^Speichern PKT-Datei$'
gui_until 10 gui_not_shown '^Speichern PKT-Datei$' || gui_fail "the file dialog stays open"

gui_step "F1 in the view"
gui_click 900 700
gui_key F1
box=$(gui_wait_window '^Tirk3d$') || gui_fail "no confirmation"
gui_settle; xdotool windowfocus --sync "$box" 2>/dev/null; gui_key Return
# The file is written after the confirmation; a name with "~" is the save's
# temporary file, not yet renamed into place.
point_file_written() { ls "$gui_home"/work/massen.* 2>/dev/null | grep -qv '~'; }
gui_wait_until 20 point_file_written || gui_fail "no point file in the chosen folder"
saved=$(ls "$gui_home"/work/massen.* 2>/dev/null | grep -v '~' | head -n 1)
python3 - "$saved" <<'PY' || gui_fail "$saved is not a point file"
import struct, sys
b = open(sys.argv[1], "rb").read()
assert b[:4] == b"PKT ", b[:4]
assert struct.unpack_from("<i", b, 4)[0] == 2
assert struct.unpack_from("<i", b, len(b) - 4)[0] == 0 and len(b) == 12, len(b)
PY
gui_quit_answering alt+n
gui_wait_exit 20
exit "$gui_rc"

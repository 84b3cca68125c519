#!/usr/bin/env bash
# Export > Massenberechnung: the mode "A" (every element), the name and
# folder chosen through the bar's "Datei:" dialog, F1. The program confirms
# the save, and the file in the chosen folder is a point file: "PKT ",
# version 2 and the final 0 (the walls drawn have no material, which gives
# them no body record), read back by Python's struct.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"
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
# The clicks on "A" and "Datei:" are both harmless twice (the dialog is modal).
gui_point_file_named "$file" "677 967" "674 995"

gui_step "F1 in the view"
gui_click 900 700
gui_key F1
gui_point_file_confirmed "$gui_home/work/massen"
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

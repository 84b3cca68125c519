#!/usr/bin/env bash
# Export > Massenberechnung on the sample house: a wall run and a placed
# library symbol picked one by one, the name chosen through the bar's
# "Datei:" dialog, the name's field clicked (the keyboard in the bar) and
# F1 pressed there. The program confirms the save, and the point file
# holds the symbol's text record (1001, its number, "TYP", "TYP" and its
# type name); the walls, without a material, give no body record.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin drawing -- "$@"
cp "$drawing" "$gui_home/tag.3d"
file="$gui_home/work/massen.pkt"
mkdir -p "$gui_home/work"
gui_start_drawing "$prog" "$gui_home/tag.3d"

gui_step "Export, Massenberechnung: the left wall run and the bed picked"
gui_click 22 $((80 + 48 * 10)); gui_click 110 $((gui_h - 22))
gui_click 311 366
gui_click 348 275

gui_step "the name through the Datei dialog"
gui_point_file_named "$file" "674 995"

gui_step "F1 in the bar's name field"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_click 723 995
gui_key F1
gui_point_file_confirmed "$gui_home/work/massen"
python3 - "$saved" <<'PY' || gui_fail "$saved does not hold the symbol's record"
import struct, sys
b = open(sys.argv[1], "rb").read()
assert b[:4] == b"PKT " and struct.unpack_from("<i", b, 4)[0] == 2, b[:8]
o = 8
def i32():
    global o
    v = struct.unpack_from("<i", b, o)[0]
    o += 4
    return v
def text():
    global o
    n = i32()
    t = b[o:o + n].decode("latin-1")
    o += n
    return t
assert i32() == 1001, "the symbol's record first: the walls have no material"
i32()
typ = [text(), text(), text()]
assert typ[:2] == ["TYP", "TYP"] and typ[2], typ
print("   symbol type", typ[2])
PY
gui_quit_ok
exit 0

#!/usr/bin/env bash
# A house of two storeys handed out storey by storey, with the real mouse
# and keys: Einstellungen > Geschosse defines EG and OG stacked on it; walls
# on each storey, on the ground floor a room traced inside the walls, given
# a room number in its sheet, and a text; then for each storey
# Transformation > Grundriss and Export > 2D-Zeichnung erstellen: the
# ground floor's plan holds its text, the upper storey's plan holds none of
# the ground floor's texts (the upper plan does not show them either). The
# room list (Flächenberechnung > Export Flächenliste) gives the room's net
# area as the area inside the walls that the DXF file of the model shows
# (ezdxf reads the walls' meshes; their footprints are filled on a fine
# grid and the room is the part left free around its middle).
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"
work="$gui_home/Projekte"
mkdir -p "$work"
cd "$work" || exit 1
gui_start "$prog"
gui_resize 1280 1000

menu() { xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key "$1"; gui_key "$2"; }
# file_dialog TITLE FILE: the name typed into the dialog of that title;
# fails unless the file is written.
file_dialog() {
  local dlg
  dlg=$(gui_wait_window "$1" 20) || gui_fail "no dialog '$1'"
  xdotool windowfocus --sync "$dlg" 2>/dev/null
  gui_key ctrl+a; gui_type "$(gui_dialog_name "$2")"; gui_key Return
  gui_until 4 test -s "$2" || gui_dialog_return_again "$1"
  gui_until 20 test -s "$2" || gui_fail "$(basename "$2") was not written"
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
}
# plan NUMBER FILE: the storey's floor plan (Transformation > Grundriss,
# the menu's eighth entry) written as a 2D drawing.
plan() {
  gui_choose_storey "$1"
  gui_open_menu t || gui_fail "the Transformation menu does not open"
  gui_click 261 237
  gui_until 10 gui_view_shows_more_than 500 || gui_fail "the floor plan of storey $1 shows nothing"
  menu alt+b x; gui_key Return
  gui_click 1100 750; gui_key F1
  file_dialog '^Speichern 2D-Zeichnung$' "$2"
  gui_key Escape
}
# The texts a 2D drawing holds (UTF-16 in the file), one a line.
texts_of() { strings -e l "$1"; }

gui_step "1 Einstellungen > Geschosse: EG from 0 with walls 2,6 high, OG stacked on it"
gui_two_storeys

gui_step "2 the ground floor: its walls, the room inside them with the number 0.01, the text Wohnen"
gui_choose_storey 0
gui_draw_walls
gui_left 4; gui_bottom 1
# Modus: Wand P, the room found from a click inside the walls.
gui_click 1040 $((gui_h - 57)); gui_key Home; gui_key Down; gui_key Return
gui_click 450 370; gui_key F1
# Flächendaten editieren on the room's label: Raumnummer, OK.
gui_bottom 5; gui_screen_holds
gui_room_number 452 372 0.01
gui_left 3; gui_bottom 1
gui_place_text 330 300 Wohnen

gui_step "3 the upper storey: its walls over the ground floor's"
gui_choose_storey 1
gui_draw_walls

gui_step "4 each storey's floor plan as a 2D drawing"
plan 1 "$work/og.2d"
plan 0 "$work/eg.2d"
echo "   texts of the ground floor's plan: $(texts_of "$work/eg.2d" | tr '\n' '|')"
echo "   texts of the upper storey's plan: $(texts_of "$work/og.2d" | tr '\n' '|')"
texts_of "$work/eg.2d" | grep -qx Wohnen || gui_fail "the ground floor's plan lacks its text"
texts_of "$work/eg.2d" | grep -qx 'Raumnr.:0.01' || gui_fail "the ground floor's plan lacks the room's label"
! texts_of "$work/og.2d" | grep -q 'Wohnen\|Raumnr' || gui_fail "the upper storey's plan holds the ground floor's texts"

gui_step "5 Flächenberechnung > Export Flächenliste, F1, the list's name"
gui_left 4; gui_bottom 8
gui_click 1100 750; gui_key F1
file_dialog '^Export Flächenliste$' "$work/raeume.txt"
listed=$(awk -F '\t' 'NR == 2 { print $4, $8 }' "$work/raeume.txt" | tr -d '\r')
echo "   room list: $listed"

gui_step "6 Transformation > Drauf, Export > DXF-Ausgabe; the room's area inside the walls by ezdxf"
menu alt+t d
gui_left 11; gui_bottom 5
gui_click 1100 750; gui_key F1
file_dialog '^Speichern DXF-Datei$' "$work/haus.dxf"
inside=$(/usr/bin/python3 - "$work/haus.dxf" <<'PY'
import sys
from collections import deque
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
# The ground floor's walls: the meshes below the upper storey (2.8).
faces = []
for e in doc.modelspace().query("POLYLINE"):
    if not e.is_poly_face_mesh:
        continue
    vertices = [v.dxf.location for v in e.vertices if v.is_poly_face_mesh_vertex]
    if max(v.z for v in vertices) > 2.7:
        continue
    for f in e.vertices:
        if f.is_face_record:
            idx = [abs(f.dxf.get(k, 0)) for k in ("vtx0", "vtx1", "vtx2", "vtx3")]
            faces.append([(vertices[i - 1].x, vertices[i - 1].y) for i in idx if i])
xs = [p[0] for f in faces for p in f]
ys = [p[1] for f in faces for p in f]
# About 1500 cells along the box's longer side.
step = max(max(xs) - min(xs), max(ys) - min(ys)) / 1500
x0, y0 = min(xs) - 2 * step, min(ys) - 2 * step
nx, ny = int((max(xs) - x0) / step) + 3, int((max(ys) - y0) / step) + 3
wall = bytearray(nx * ny)
# Each face's footprint filled row by row at the cells' middles.
for f in faces:
    n = len(f)
    fy0, fy1 = min(p[1] for p in f), max(p[1] for p in f)
    for j in range(max(0, int((fy0 - y0) / step) - 1), min(ny, int((fy1 - y0) / step) + 2)):
        y = y0 + (j + 0.5) * step
        cuts = sorted(f[i][0] + (y - f[i][1]) * (f[(i + 1) % n][0] - f[i][0]) / (f[(i + 1) % n][1] - f[i][1])
                      for i in range(n) if (f[i][1] <= y) != (f[(i + 1) % n][1] <= y))
        for a, b in zip(cuts[0::2], cuts[1::2]):
            for i in range(max(0, int((a - x0) / step - 0.5) + 1), min(nx, int((b - x0) / step - 0.5) + 1)):
                wall[j * nx + i] = 1
# The free cells reached from the middle of the walls' box.
start = (ny // 2) * nx + nx // 2
seen = bytearray(nx * ny)
seen[start] = 1
todo = deque([start])
count = 0
while todo:
    c = todo.popleft()
    count += 1
    i, j = c % nx, c // nx
    if i in (0, nx - 1) or j in (0, ny - 1):
        print("open"); sys.exit()
    for d in (c - 1, c + 1, c - nx, c + nx):
        if not wall[d] and not seen[d]:
            seen[d] = 1
            todo.append(d)
print("%.3f" % (count * step * step))
PY
) || gui_fail "ezdxf does not read the DXF file"
echo "   area inside the ground floor's walls: $inside"
set -- $listed
[ "${1:-}" = 0.01 ] || gui_fail "the room list does not list the room 0.01 ($listed)"
# The grid measures the area to a few parts in a thousand.
awk -v l="${2/,/.}" -v a="$inside" 'BEGIN { exit !(a > 1 && (l - a) * (l - a) < 0.003 * 0.003 * a * a) }' ||
  gui_fail "the room list gives the area ${2:-} where the walls leave $inside free"
gui_quit_answering alt+n
gui_wait_exit 20
[ "$gui_rc" -eq 0 ] || gui_fail "the program ended with $gui_rc"
echo "the storeys are handed out as they should be"

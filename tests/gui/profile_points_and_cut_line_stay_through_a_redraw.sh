#!/usr/bin/env bash
# A profile of a catalogue section ("Treppe"/"Handlauf", written by python's
# struct as the files' own layout) along a path drawn with the mouse. A
# point inserted into its path ("P Ein") and one marked for deletion ("P
# löschen") stay shown by their markers through a redraw of the view
# (Neuzeichnen on the top bar). Then
# the profile command's mode "Abschluß" with "Schnittlinie": the profile's
# end picked and a cut line given by two clicks. While the cut waits for
# F1, the cut line stays on screen through a redraw of the view
# (Neuzeichnen on the top bar); the view painted from the drawing lacked it.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"

# The catalogue beside a paths file that names it; the program starts there.
work="$gui_home/work"
mkdir -p "$work/Profile/Treppe"
printf '[Pfade]\nPR3=%s\n' "$work/Profile" >"$work/TIRKPFAD.INI"
section() {
  python3 - "$@" <<'EOF'
import struct, sys
# A w x h rectangle around the middle of its lower edge, closed back to its first corner.
path, w, h = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
pts = [(-w / 2, 0), (w / 2, 0), (w / 2, h), (-w / 2, h)]
entries = [(-(i + 1), x, y) for i, (x, y) in enumerate(pts)] + [(1, pts[0][0], pts[0][1]), (0, 0, 0)]
with open(path, "wb") as f:
    f.write(b"PR3 " + struct.pack("<i4d", 1, -w / 2, 0, w / 2, h) + struct.pack("<i", len(entries)))
    for e in entries:
        f.write(struct.pack("<3d", *e))
EOF
}
section "$work/Profile/Treppe/Handlauf.PR3" 0.10 0.05
cd "$work" || gui_fail "no work folder"

gui_start "$prog"
gui_resize 1280 1000
# Positions inside the dialog, from its top left corner.
dialog_click() { xdotool mousemove --window "$dialog" "$1" "$2" click 1; gui_settle; }
open_dialog() {
  gui_click "$1" "$2"
  dialog=$(gui_wait_window "Profil Auswahl") || gui_fail "no profile dialog"
  xdotool windowfocus --sync "$dialog"; gui_settle
}
close_dialog_ok() {
  dialog_click 45 410
  gui_until 10 gui_not_shown "Profil Auswahl" || gui_fail "the dialog stays open"
}

gui_step "the profile command and its dialog"
gui_click 22 80
gui_click 355 $((gui_h - 22))
open_dialog 1095 $((gui_h - 57))
gui_step "scaling in X typed into the dialog"
dialog_click 160 265
gui_key ctrl+a; gui_type "2"; gui_key Tab
close_dialog_ok

gui_step "a path drawn with the mouse"
before=$(gui_view_pixels)
gui_click 400 300; gui_click 800 300; gui_click 800 600
gui_key F1
gui_wait_change 10 "$before" gui_view_pixels || gui_fail "no profile appears"

# The pixels drawn in a box that only the cut line crosses, the mouse out
# of the window.
line_box() {
  gui_move $((gui_w + 50)) $((gui_h + 50))
  "$PROBE" count $((gui_x + 825)) $((gui_y + 568)) 24 18 FFFFFF
}
# The view's drawn pixels, the mouse out of the window.
shown() {
  gui_move $((gui_w + 50)) $((gui_h + 50))
  gui_view_pixels
}
# A pick at $1 $2 shows a point's marker, which a redraw keeps.
point_marked_then_redrawn() {
  local before marked redrawn
  before=$(shown)
  gui_click "$1" "$2"
  marked=$(shown)
  [ "$marked" -gt $((before + 10)) ] || gui_fail "the $3 point is not shown ($before, then $marked pixels)"
  gui_click 294 37
  redrawn=$(shown)
  [ "$redrawn" -ge $((marked - 5)) ] || gui_fail "the $3 point is gone after the redraw ($redrawn of $marked pixels)"
}
# From Eingabe to P Ein, P löschen and Abschluß: one notch on the combo box
# of each bar.
gui_step "P Ein: a point inserted into the path, then a redraw"
gui_click 1020 $((gui_h - 57)) 5
point_marked_then_redrawn 600 300 inserted
gui_step "P löschen: a point of the path marked, then a redraw"
gui_click 640 $((gui_h - 40)) 5
point_marked_then_redrawn 800 300 marked

gui_step "Abschluß with a cut line at the path's end"
gui_click 640 $((gui_h - 40)) 5
gui_click 791 $((gui_h - 40))
empty=$(line_box)
gui_click 800 595
gui_click 750 560; gui_click 850 580
drawn=$(line_box)
[ "$drawn" -gt $((empty + 10)) ] || gui_fail "the cut line is not shown ($empty, then $drawn pixels)"

gui_step "a redraw keeps it"
gui_click 294 37
redrawn=$(line_box)
echo "   pixels of the line's box: $empty before, $drawn with the line, $redrawn redrawn"
[ "$redrawn" -ge $((drawn - 2)) ] || gui_fail "the cut line is gone after the redraw ($redrawn of $drawn pixels)"
gui_move 600 450; gui_key Escape
exit 0

# Steps the profile GUI tests share; sourced after gui_lib.sh.

# A profile catalogue in $work (set here: the program starts there), beside
# a paths file that names it.
profile_catalogue() {
  work="$gui_home/work"
  mkdir -p "$work/Profile/Treppe"
  printf '[Pfade]\nPR3=%s\n' "$work/Profile" >"$work/TIRKPFAD.INI"
}
# section FILE W H: a catalogue section of a w x h rectangle around the
# middle of its lower edge, written by python's struct as the files' own
# layout.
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

# "Profil Auswahl": positions inside the dialog, from its top left corner.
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

# The profile command: the left bar's first group, the bottom bar's button.
profile_command() {
  gui_click 22 80
  gui_click 355 $((gui_h - 22))
}

# The profile command, its dialog from the bar's "Typ:" button, the first
# type and name as they are chosen, the start scaling in X typed as 2, OK.
profile_command_scaled_2() {
  gui_step "the profile command and its dialog"
  profile_command
  open_dialog 1095 $((gui_h - 57))
  gui_step "scaling in X typed into the dialog"
  dialog_click 160 265
  gui_key ctrl+a; gui_type "2"; gui_key Tab
  close_dialog_ok
}

# The program started in $work (after profile_catalogue and its sections)
# in a window of 1280 x 1000, and profile_command_scaled_2.
profile_started_scaled_2() {
  cd "$work" || gui_fail "no work folder"
  gui_start "$prog"
  gui_resize 1280 1000
  profile_command_scaled_2
}

# profile_path_drawn X Y [X Y ...]: the path's points clicked into the view,
# then F1: the profile appears; $before keeps the view's pixels before.
profile_path_drawn() {
  gui_step "a path drawn with the mouse"
  before=$(gui_view_pixels)
  while [ $# -ge 2 ]; do
    gui_click "$1" "$2"
    shift 2
  done
  gui_key F1
  gui_wait_change 10 "$before" gui_view_pixels || gui_fail "no profile appears"
}

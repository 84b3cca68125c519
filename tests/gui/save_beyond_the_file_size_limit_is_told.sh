#!/usr/bin/env bash
# The program run under a file-size limit smaller than the drawing (a quota
# or a full disk seen the same way): Datei > Speichern cannot write the
# drawing, nor F1 of the ray-tracing command its POV-Ray scene, and each is
# told in a message box while the program keeps running; the drawing on
# disk is the one opened, no temporary file and no partial scene stays
# beside it, and the program ends as asked.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin drawing -- "$@"
work="$gui_home/work"
mkdir -p "$work"; cp "$drawing" "$work/haus.3d"
original=$(md5sum <"$work/haus.3d")
# The limit in blocks of 1024 bytes: half the drawing.
limit=$(( $(stat -c %s "$work/haus.3d") / 2048 ))

gui_step "the house opened under a limit of $limit KiB a file"
gui_start_drawing prlimit --fsize=$((limit * 1024)) "$prog" "$work/haus.3d"

gui_step "Datei > Speichern"
gui_open_menu d || gui_fail "the Datei menu does not open"; gui_key s
box=$(gui_wait_window '^Tirk3d$') || {
  gui_ended && gui_fail "the program ended while saving beyond the limit"
  gui_fail "no message on the save that did not fit"
}
gui_ended && gui_fail "the program ended while saving beyond the limit"
xdotool windowfocus --sync "$box" 2>/dev/null; gui_settle
gui_key Return
gui_until 10 gui_not_shown '^Tirk3d$' || gui_fail "the box stays open"
[ "$(md5sum <"$work/haus.3d")" = "$original" ] || gui_fail "the drawing on disk changed"
left=$(find "$work" -type f ! -name haus.3d ! -name haus.S3D)
[ -z "$left" ] || gui_fail "files left beside the drawing: $left"

gui_step "the render menu, Export, POV-Ray, F1: the scene does not fit"
gui_render_menu
gui_start_povray
# Without POV-Ray on the search path the command says so first; the scene
# is written all the same.
command -v povray >/dev/null || gui_answer_box "no message on the missing POV-Ray"
press_f1() { gui_click $((gui_w / 2)) $((gui_h / 2)); gui_key F1; }
told() { gui_window_shown '^Tirk3d$'; }
gui_give_until 20 press_f1 told || {
  gui_ended && gui_fail "the program ended while writing the scene beyond the limit"
  gui_fail "no message on the scene that did not fit"
}
gui_answer_box "the message on the scene is gone"
gui_ended && gui_fail "the program ended while writing the scene beyond the limit"
left=$(find "$work" -type f ! -name haus.3d ! -name haus.S3D)
[ -z "$left" ] || gui_fail "files left beside the drawing: $left"

gui_step "Datei > Beenden"
gui_quit
echo "the save and the scene beyond the limit were told; nothing was left half-written"
exit 0

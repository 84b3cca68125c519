#!/usr/bin/env bash
# The sample house ray-traced by POV-Ray from the render menu's Export menu
# with real keys: F1 writes the scene, POV-Ray renders it in strips, the
# picture appears in the view and is saved as a bitmap beside the drawing
# (the export folder is no folder the user chose); no strip file of the run
# stays. Then a new drawing, never saved: its photo goes into the user's
# documents folder, not beside the drawing opened before, and the prompt
# line says where it went.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin drawing -- "$@"
project="$gui_home/ProjektA"
documents="$gui_home/Dokumente"
mkdir -p "$project" "$documents" "$XDG_CONFIG_HOME"
cp "$drawing" "$project/haus.3d"
printf 'XDG_DOCUMENTS_DIR="$HOME/Dokumente"\n' >"$XDG_CONFIG_HOME/user-dirs.dirs"
# Debian's povray, found on the search path, with two threads at a low
# priority: the picture fills the view, and the GUI tests beside this one
# get their share of the processors.
povray=$(command -v povray) || { echo "no povray"; exit 1; }
mkdir "$gui_home/bin"
printf '#!/bin/sh\nexec nice -n 10 %s +WT2 "$@"\n' "$povray" >"$gui_home/bin/povray"
chmod +x "$gui_home/bin/povray"
export PATH="$gui_home/bin:$PATH"
# The program starts in its home, which holds no paths file.
cd "$gui_home" || exit 1

gui_step "the house opens in the top view"
gui_start_drawing "$prog" "$project/haus.3d"

gui_step "the render menu (the orange sphere at the foot of the left bar)"
gui_render_menu

# Every step waits for what its input did, not for the program to have
# been idle a while (on a busy machine the settling can end before the
# program got to the input): the command's parameter bar shows, the scene
# is there, and the render goes on as long as POV-Ray runs. Input that
# provably hit nothing is given again.

gui_step "Export (the left bar's fifth button), POV-Ray (the bottom bar's first): the command's bar shows"
gui_start_povray
gui_keep_view plan

gui_step "F1: the scene written"
press_f1() { gui_click $((gui_w / 2)) $((gui_h / 2)); gui_key F1; }
gui_give_until 20 press_f1 test -e "$project/Tirk3D.pov" || gui_fail "no scene written"

gui_step "POV-Ray renders the scene in strips; the picture is saved"
# The program runs POV-Ray strip after strip as its child: the render is
# waited for while it goes on, and given up once no POV-Ray has run for a
# while and no picture was saved.
last_povray=$SECONDS
rendered() {
  test -s "$project/Tirk3D.bmp" && return 0
  pgrep -P "$gui_pid" >/dev/null && last_povray=$SECONDS
  [ $((SECONDS - last_povray)) -lt "$(gui_bound 30)" ] || gui_fail "no picture saved beside the drawing, and no POV-Ray runs ($(ls "$gui_home"))"
  return 1
}
until rendered; do sleep 0.2; done
test -s "$project/Tirk3D.pov" || gui_fail "no scene written"
test -s "$project/Tirk3D.tga" || gui_fail "no picture of POV-Ray's"
ls "$project" | grep -q '~strip' && gui_fail "a strip file stays: $(ls "$project")"
gui_until 10 gui_view_differs_from plan -gt 1000 || gui_fail "the picture does not appear in the view ($changed pixels changed)"
echo "pixels of the picture: $changed"
# The picture is POV-Ray's: its black background round the house, the lit
# house in it.
lit_pixels() {
  gui_move $((gui_w + 50)) $((gui_h + 50))
  "$PROBE" count $(gui_view_rect) 000000
}
# The view can show the cleared, black picture for a moment before it paints
# POV-Ray's: wait for the lit house.
house_lit() { lit=$(lit_pixels); [ "$lit" -gt 1000 ]; }
gui_until 30 house_lit
[ "$lit" -lt $(( (gui_w - 60) * (gui_h - 132) * 19 / 20 )) ] || gui_fail "the view is not the ray-traced picture ($lit pixels not black)"
[ "$lit" -gt 1000 ] || gui_fail "the house is not in the picture ($lit pixels not black)"
echo "pixels of the house: $lit"

gui_step "Datei > Neu, four walls drawn in the construction menu; POV-Ray again, F1"
photo_of_the_house=$(md5sum <"$project/Tirk3D.bmp")
gui_open_menu d || gui_fail "the Datei menu does not open"; gui_key n
gui_wait_until 10 gui_view_empty || gui_fail "the new drawing is not empty ($(gui_view_pixels))"
gui_left_bar_shows construction || gui_give_until 10 gui_click_3d_menu gui_left_bar_shows construction ||
  gui_fail "the construction menu does not come back"
gui_draw_walls
gui_until 10 gui_view_shows_more_than 300 || gui_fail "the walls do not appear"
gui_give_until 10 gui_click_render_sphere gui_left_bar_shows render || gui_fail "the render menu does not come"
# As for the house: F1 only once the command runs (on a slow machine its bar
# comes late, and a key before it is lost).
gui_start_povray " again"
# The prompt line, where the command says where the photo went.
prompt_line() { "$PROBE" diff "$gui_home/prompt.png" $((gui_x + 50)) $((gui_y + gui_h - 75)) 450 30; }
gui_move $((gui_w + 50)) $((gui_h + 50))
"$PROBE" save "$gui_home/prompt.png" || gui_fail "no screenshot"
gui_give_until 20 press_f1 test -e "$documents/Tirk3D.pov" ||
  gui_fail "no scene written for the new drawing ($(ls "$documents" "$project" | tr '\n' ' '))"
gui_until 90 test -s "$documents/Tirk3D.bmp" ||
  gui_fail "the photo of the new drawing is not in the documents folder ($(ls "$documents" "$project" | tr '\n' ' '))"
[ "$(md5sum <"$project/Tirk3D.bmp")" = "$photo_of_the_house" ] || gui_fail "the photo beside the house was overwritten"
prompt_says() { gui_move $((gui_w + 50)) $((gui_h + 50)); [ "$(prompt_line)" -gt 50 ]; }
gui_until 10 prompt_says || gui_fail "the prompt line does not say where the photo went"

gui_step "Datei > Beenden, the new drawing not saved"
gui_quit_answering alt+n
gui_wait_exit 20
exit "$gui_rc"

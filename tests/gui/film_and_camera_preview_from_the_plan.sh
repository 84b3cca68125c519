#!/usr/bin/env bash
# Films and the camera's preview while the view shows the plan, the
# real-time view never shown: with real input a camera path is drawn on the
# sample house (the film settings at 160 x 120 and two frames a second), Film
# > Kamera Neu picks its first camera and "Vorschau Kamera" shows the house
# in colour (neither the black of no picture nor the grey of a frame not
# drawn); Film Berechnen "mit OpenGL" writes the film in Motion JPEG (chosen
# in "Videokomprimierung"), which ffprobe reads at that size and rate, and whose first frame ffmpeg decodes to a picture of
# more than one colour. The render display shown afterwards draws the house
# on its canvas with the same context.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin drawing -- "$@"
cp "$drawing" "$gui_home/haus.3d"
mkdir "$gui_home/filme"
cd "$gui_home" || exit 1
typed="$gui_home/filme/plan.avi"; film="$gui_home/filme/plan.AVI"


gui_step "the house opens in the plan"
gui_start_drawing "$prog" "$gui_home/haus.3d"

gui_step "render menu, Film, Pfad Eingabe; Bild-Parameter: 160 x 120, 2 frames a second"
gui_path_input
gui_film_picture 2 160 120
gui_film_picture_ok

gui_step "a path through the house"
gui_path_drawn "300 600" "800 600"

gui_step "Kamera Neu: the first camera's preview shows the house"
gui_camera_preview_picked 330 600
echo "   $(gui_preview_colours) pixels of the preview in colour"
gui_key Escape
xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key Escape

gui_step "Film Berechnen mit OpenGL: the path picked, F1"
gui_bottom_button 4
gui_click 350 600
gui_move 900 700
gui_film_file "$typed"

gui_step "Videokomprimierung: Motion JPEG at its best quality"
gui_film_compressor alt+m

gui_step "the film is written and reads back"
gui_until 60 test -s "$film" || gui_fail "no film written"
gui_until 60 gui_not_shown 'plan' || gui_fail "the frame preview stays after the film"
probe=$(ffprobe -v error -show_entries stream=codec_name,width,height,r_frame_rate -of default=nw=1 "$film" 2>&1)
echo "$probe" | sed 's/^/   /'
case "$probe" in *"codec_name=mjpeg"*"width=160"*"height=120"*"r_frame_rate=2/1"*) ;;
  *) gui_fail "ffprobe reads another film: $probe" ;; esac
frames=$(ffprobe -v error -count_frames -show_entries stream=nb_read_frames -of default=nw=1:nk=1 "$film")
colours=$(ffmpeg -v error -i "$film" -frames:v 1 -f rawvideo -pix_fmt rgb24 - |
  /usr/bin/python3 -c 'import sys; d=sys.stdin.buffer.read(); print(len({d[i:i+3] for i in range(0, len(d), 3)}))')
echo "   frames $frames, colours of the first $colours"
[ "$frames" -ge 2 ] || gui_fail "only $frames frames"
[ "$colours" -gt 8 ] || gui_fail "the first frame has $colours colours"
gui_step "Ansicht: Rendern after the film: the real-time view shows the house on its canvas"
mostly_black() { [ "$(gui_rendered_pixels)" -lt $(( (gui_w - 60) * (gui_h - 132) * 19 / 20 )) ]; }
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_key Escape
gui_key alt+a; gui_key r
gui_until 20 mostly_black || gui_fail "the view does not show the black background of the render display"
gui_until 20 gui_shows_the_house || gui_fail "the real-time picture is empty after the film"
echo "   pixels of the house: $shown"
xdotool windowfocus --sync "$gui_win" 2>/dev/null
gui_key alt+a; gui_key d
gui_quit_answering alt+n
gui_wait_exit 20
exit "$gui_rc"

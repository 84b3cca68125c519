#!/usr/bin/env bash
# The film of a short camera path through the sample house made by POV-Ray
# with real input: the film settings (a free picture size of 32 x 24, two
# frames a second) set on "Bild-Parameter", the path drawn, Film Berechnen
# picks it, "mit PovRay" and F1; the film's name typed into the AVI dialog.
# The frame preview (captioned with the film's name) shows while POV-Ray
# renders; the compressor choice "Videokomprimierung" is taken as offered
# (uncompressed); the film gets the extension ".AVI"; ffprobe reads the
# film: 32 x 24 at 2 frames a second, and the picture folder beside it holds
# one bitmap per frame.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin drawing -- "$@"
cp "$drawing" "$gui_home/haus.3d"
povray=$(command -v povray) || { echo "no povray"; exit 1; }
mkdir "$gui_home/bin" "$gui_home/filme"
printf '#!/bin/sh\nexec nice -n 10 %s +WT2 "$@"\n' "$povray" >"$gui_home/bin/povray"
chmod +x "$gui_home/bin/povray"
export PATH="$gui_home/bin:$PATH"
cd "$gui_home" || exit 1
typed="$gui_home/filme/rundgang.avi"; film="$gui_home/filme/rundgang.AVI"


gui_step "the house opens"
gui_start_drawing "$prog" "$gui_home/haus.3d"

gui_step "render menu, Film, Pfad Eingabe; Bild-Parameter: 32 x 24, 2 frames a second"
gui_path_input
gui_film_picture 2 32 24
gui_film_picture_ok

gui_step "a short path"
gui_path_drawn "300 600" "450 600"

gui_step "Film Berechnen: the path picked, mit PovRay, F1"
gui_bottom_button 4
gui_click 350 600
gui_bar 886
gui_move 900 700
gui_film_file "$typed"

gui_step "Videokomprimierung: uncompressed, as offered"
# The preview opens as soon as the compressor is chosen and closes with the
# last frame: on a busy machine that may be over before the Return has
# settled, so it is looked for from before the Return on.
gui_watch_window 'rundgang'
gui_film_compressor

gui_step "POV-Ray renders the frames, the preview shows them"
gui_until 60 gui_window_was_shown || gui_fail "no frame preview"
gui_watch_end
gui_until 120 test -s "$film" || gui_fail "no film written"
gui_until 20 gui_not_shown 'rundgang' || gui_fail "the frame preview stays after the film"
probe=$(ffprobe -v error -show_entries stream=codec_name,width,height,r_frame_rate -of default=nw=1 "$film" 2>&1)
echo "$probe" | sed 's/^/   /'
case "$probe" in *"width=32"*"height=24"*"r_frame_rate=2/1"*) ;; *) gui_fail "ffprobe reads another film: $probe" ;; esac
frames=$(ffprobe -v error -count_frames -show_entries stream=nb_read_frames -of default=nw=1:nk=1 "$film")
pictures=$(ls "$gui_home/filme/rundgang_bmp" 2>/dev/null | grep -c '\.bmp$')
echo "   frames $frames, pictures $pictures"
[ "$frames" -ge 1 ] && [ "$pictures" -eq "$frames" ] || gui_fail "$frames frames but $pictures pictures"
gui_quit_answering alt+n
gui_wait_exit 20
exit "$gui_rc"

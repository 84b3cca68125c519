#!/usr/bin/env bash
# A drawing recovered from an autosave file is changed: ending the program
# asks whether to save it; Cancel keeps program and drawing, No ends the
# program without writing the drawing.
set -u
prog="$1"; probe="$2"; drawing="$3"
if [ -z "${DISPLAY:-}" ]; then echo "no display"; exit 1; fi
home=$(mktemp -d); trap 'kill "$pid" 2>/dev/null; rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home" TMPDIR="$home" GSETTINGS_BACKEND=memory
mkdir -m 700 "$home/Tirk3d-$(id -u)"; cp "$drawing" "$home/Tirk3d-$(id -u)/_ASAVE3D0.___"
"$prog" &
pid=$!
wait_window() {  # title pattern
  for _ in $(seq 1 75); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}
# The recovery question comes first: Yes loads the autosaved drawing.
box=$(wait_window '^Tirk3d$') || { echo "no recovery question"; exit 1; }
sleep 0.5
xdotool windowfocus --sync "$box" 2>/dev/null; xdotool key Return
win=$(wait_window 'Tirk3d Version') || { echo "no main window"; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$win")"
vx=$((X + 10)); vy=$((Y + 40)); vw=$((WIDTH - 20)); vh=$((HEIGHT - 90))
drawn() { xdotool mousemove $((X + WIDTH + 50)) $((Y + HEIGHT + 50)); sleep 0.5; "$probe" count $vx $vy $vw $vh FFFFFF; }
recovered=$(drawn)
[ "$recovered" -gt 50 ] || { echo "the recovered drawing is not shown ($recovered)"; exit 1; }
# Datei > Beenden asks to save the changes: Cancel keeps the program and
# the drawing, No drops the changes and ends the program.
quit_asks() {
  xdotool windowfocus --sync "$win" 2>/dev/null; xdotool key --window "$win" alt+d; sleep 0.5; xdotool key b
  box=$(wait_window '^Tirk3d$') || { echo "no question on closing"; exit 1; }
  sleep 0.5
  xdotool windowfocus --sync "$box" 2>/dev/null
}
quit_asks
xdotool key Escape; sleep 1
kill -0 "$pid" 2>/dev/null || { echo "Cancel ended the program"; exit 1; }
kept=$(drawn)
[ "$kept" -gt 50 ] || { echo "Cancel dropped the drawing ($kept)"; exit 1; }
quit_asks
xdotool key alt+n
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && { echo "program did not end"; exit 1; }
wait "$pid"; rc=$?
ls "$home"/*.3d "$home"/*.S3D >/dev/null 2>&1 && { echo "a drawing was written"; exit 1; }
echo "recovered $recovered, kept after Cancel $kept, exit code $rc"
exit "$rc"

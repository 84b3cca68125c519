#!/usr/bin/env bash
# A drawing recovered from an autosave file is changed: closing it asks
# whether to save; answered No (and no prototype chosen for the next new
# drawing), the view shows an empty drawing and the program keeps running;
# then it ends without asking.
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
# The middle of the window: the drawing view, clear of the bars around it.
vx=$((X + WIDTH / 4)); vy=$((Y + HEIGHT / 4)); vw=$((WIDTH / 2)); vh=$((HEIGHT / 2))
drawn() { xdotool mousemove $((X + WIDTH + 50)) $((Y + HEIGHT + 50)); sleep 0.5; "$probe" count $vx $vy $vw $vh FFFFFF; }
recovered=$(drawn)
[ "$recovered" -gt 50 ] || { echo "the recovered drawing is not shown ($recovered)"; exit 1; }
# Datei > Neu asks to save the changes; No drops them.
xdotool windowfocus --sync "$win" 2>/dev/null; xdotool key --window "$win" alt+d; sleep 0.5; xdotool key n
box=$(wait_window '^Tirk3d$') || { echo "no question on closing"; exit 1; }
sleep 0.5
xdotool windowfocus --sync "$box" 2>/dev/null; xdotool key alt+n; sleep 1
xdotool search --onlyvisible --name '^Tirk3d$' >/dev/null 2>&1 && { echo "the question stayed open"; exit 1; }
# The next new drawing offers the prototype; without one it starts empty.
dlg=$(wait_window '^Auswahl Prototypdatei$') || { echo "no prototype dialog"; exit 1; }
sleep 0.5
xdotool windowfocus --sync "$dlg" 2>/dev/null; xdotool key Escape; sleep 1
kill -0 "$pid" 2>/dev/null || { echo "the program ended"; exit 1; }
emptied=$(drawn)
echo "view pixels recovered $recovered, after closing $emptied"
[ "$emptied" -lt 20 ] || { echo "the closed drawing is still shown"; exit 1; }
ls "$home"/*.3d >/dev/null 2>&1 && { echo "a drawing was written"; exit 1; }
for _ in $(seq 1 10); do
  xdotool windowfocus --sync "$win" 2>/dev/null; xdotool key --window "$win" alt+d; sleep 0.3; xdotool key b; sleep 0.5
  kill -0 "$pid" 2>/dev/null || break
done
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && { echo "program did not end"; exit 1; }
wait "$pid"

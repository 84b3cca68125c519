#!/usr/bin/env bash
# Opens a drawing through the open dialog and sees it drawn in the view,
# then saves it under a new name through the Save As dialog, which puts it
# on top of the recent files; the program ends without asking.
set -u
prog="$1"; probe="$2"; drawing="$3"
if [ -z "${DISPLAY:-}" ]; then echo "no display"; exit 1; fi
home=$(mktemp -d); trap 'kill "$pid" 2>/dev/null; rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home" TMPDIR="$home" GSETTINGS_BACKEND=memory
mkdir -p "$home/work"; cp "$drawing" "$home/work/haus.3d"
"$prog" &
pid=$!
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --onlyvisible --name 'Tirk3d Version' 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "program ended before showing its window"; exit 1; }
  sleep 0.2
done
[ -n "$win" ] || { echo "no main window"; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$win")"
# The view lies below the menu bar and above the status bar.
vx=$((X + 10)); vy=$((Y + 40)); vw=$((WIDTH - 20)); vh=$((HEIGHT - 90))
drawn() { xdotool mousemove $((X + WIDTH + 50)) $((Y + HEIGHT + 50)); sleep 0.5; "$probe" count $vx $vy $vw $vh FFFFFF; }
before=$(drawn)
wait_window() {  # title pattern
  for _ in $(seq 1 50); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.2
  done
  return 1
}
# Datei > Öffnen.
xdotool windowfocus --sync "$win" 2>/dev/null; xdotool key --window "$win" alt+d; sleep 0.5; xdotool key f
dlg=$(wait_window '^Öffnen$') || { echo "no open dialog"; exit 1; }
sleep 0.5
xdotool windowfocus --sync "$dlg" 2>/dev/null
xdotool key ctrl+l; sleep 0.3
xdotool type --delay 20 "$home/work/haus.3d"; sleep 0.3; xdotool key Return
for _ in $(seq 1 50); do xdotool search --onlyvisible --name '^Öffnen$' >/dev/null 2>&1 || break; sleep 0.2; done
sleep 1
after=$(drawn)
echo "view pixels before $before, after opening $after"
[ "$after" -gt $((before + 50)) ] || { echo "the drawing does not appear"; exit 1; }
# Save As: Datei > Speichern unter.
xdotool windowfocus --sync "$win" 2>/dev/null; xdotool key --window "$win" alt+d; sleep 0.5; xdotool key u
dlg=$(wait_window '^Speichern unter$') || { echo "no save dialog"; exit 1; }
sleep 0.5
xdotool windowfocus --sync "$dlg" 2>/dev/null
xdotool key ctrl+a; xdotool type --delay 20 "$home/work/neu.3d"; sleep 0.3; xdotool key Return
for _ in $(seq 1 50); do [ -s "$home/work/neu.3d" ] && break; sleep 0.2; done
[ -s "$home/work/neu.3d" ] || { echo "not saved under the new name"; exit 1; }
# The recent-file list of the settings file has the new name on top.
ini=$(find "$home" -name Tirk3d.ini | head -n 1)
grep -q "^File1=$home/work/neu.3d" "$ini" || { echo "the new name is not the first recent file"; cat "$ini"; exit 1; }
grep -q "^File2=$home/work/haus.3d" "$ini" || { echo "the opened drawing is not in the recent files"; exit 1; }
sleep 0.5
# Datei > Beenden: nothing is left unsaved, so the program ends at once.
for _ in $(seq 1 10); do
  xdotool windowfocus --sync "$win" 2>/dev/null; xdotool key --window "$win" alt+d; sleep 0.3; xdotool key b; sleep 0.5
  kill -0 "$pid" 2>/dev/null || break
done
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && { echo "program did not end"; exit 1; }
wait "$pid"

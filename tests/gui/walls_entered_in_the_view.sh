#!/usr/bin/env bash
# Chooses the wall input on the bottom tool bar (group 1200, third button),
# clicks a room of four walls into the view with the real mouse, closes it at
# its start and finishes with F1: the walls appear in the view, and the
# drawing saved through Save As holds four walls.
set -u
prog="$1"; probe="$2"; census="$3"
if [ -z "${DISPLAY:-}" ]; then echo "no display"; exit 1; fi
home=$(mktemp -d); trap 'kill "$pid" 2>/dev/null; rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home" TMPDIR="$home" GSETTINGS_BACKEND=memory
chmod 700 "$home"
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
fail() { echo "$1"; exit 1; }
# The first left button lies below the menu and top bars, in the face colour d4d0c8.
top=""
for y in $(seq 30 120); do
  c=$("$probe" pixel "$((X + 24))" "$((Y + y))" | tr "A-F" "a-f")
  if [ "$c" = "d4d0c8" ]; then top=$((y - 1)); break; fi
done
[ -n "$top" ] || fail "no left tool bar"
xdotool mousemove "$((X + 24))" "$((Y + top + 24))" click 1; sleep 1
xdotool mousemove "$((X + 52 + 2 * 48 + 24))" "$((Y + HEIGHT - 20))" click 1; sleep 1
vx=$((X + WIDTH / 4)); vy=$((Y + HEIGHT / 4)); vw=$((WIDTH / 2)); vh=$((HEIGHT / 2))
drawn() { xdotool mousemove $((X + WIDTH - 5)) $((Y + HEIGHT - 5)); sleep 0.5; "$probe" count $vx $vy $vw $vh FFFFFF; }
before=$(drawn)
for p in "0 0" "200 0" "200 150" "0 150" "0 0"; do
  set -- $p
  xdotool mousemove $((vx + 50 + $1)) $((vy + 200 - $2)) sleep 0.3 click 1; sleep 0.5
done
xdotool key F1; sleep 1
after=$(drawn)
echo "view pixels before $before, after the walls $after"
[ "$after" -gt $((before + 500)) ] || fail "the walls do not appear"
# Save As: Datei > Speichern unter.
wait_window() {
  for _ in $(seq 1 50); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.2
  done
  return 1
}
xdotool windowfocus --sync "$win" 2>/dev/null; xdotool key --window "$win" alt+d; sleep 0.5; xdotool key u
dlg=$(wait_window '^Speichern unter$') || fail "no save dialog"
sleep 0.5
xdotool windowfocus --sync "$dlg" 2>/dev/null
xdotool key ctrl+a; xdotool type --delay 20 "$home/raum.3d"; sleep 0.3; xdotool key Return
for _ in $(seq 1 50); do [ -s "$home/raum.3d" ] && break; sleep 0.2; done
[ -s "$home/raum.3d" ] || fail "not saved"
sleep 0.5
found=$(TIRK_CENSUS_FILE="$home/raum.3d" "$census" 2>/dev/null | grep '^walls')
echo "saved drawing: $found"
case "$found" in
  "walls 4 "*) ;;
  *) fail "the saved drawing does not hold four walls" ;;
esac
exit 0

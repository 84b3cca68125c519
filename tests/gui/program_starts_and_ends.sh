#!/usr/bin/env bash
# Starts the program, waits for its main window (which fills the display),
# quits through the menu by keyboard and checks the exit code.
set -u
prog="$1"
if [ -z "${DISPLAY:-}" ]; then echo "no display"; exit 1; fi
home=$(mktemp -d); trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home"
"$prog" &
pid=$!
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --onlyvisible --name 'Tirk3d Version' 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "program ended before showing its window"; exit 1; }
  sleep 0.2
done
if [ -z "$win" ]; then echo "no main window"; kill "$pid"; exit 1; fi
title=$(xdotool getwindowname "$win")
case "$title" in "Tirk3d Version "*) ;; *) echo "unexpected title: $title"; kill "$pid"; exit 1 ;; esac
sleep 0.5
# The first start fills the display, as a maximised window does (here no
# window manager maximises it).
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
eval "$(xdotool getwindowgeometry --shell "$win")"
if [ "$WIDTH" -ne "$screen_w" ] || [ "$HEIGHT" -ne "$screen_h" ]; then
  echo "the window is ${WIDTH}x${HEIGHT} on a ${screen_w}x${screen_h} display"; kill "$pid"; exit 1
fi
xdotool windowfocus --sync "$win" 2>/dev/null || true
# Alt+D opens "Datei", B chooses "Beenden".
for _ in $(seq 1 10); do
  xdotool key --window "$win" alt+d 2>/dev/null; sleep 0.3
  xdotool key b 2>/dev/null; sleep 0.5
  kill -0 "$pid" 2>/dev/null || break
done
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$pid" 2>/dev/null; then echo "program did not end"; kill "$pid"; exit 1; fi
wait "$pid"; rc=$?
echo "title: $title, exit code $rc"
exit "$rc"

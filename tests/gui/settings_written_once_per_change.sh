#!/usr/bin/env bash
# A start with a drawing named on the command line, Datei > Speichern and
# Datei > Beenden, watched from outside (strace): the program settings file
# is written at most once per step (start, open, save, quit), and the save's
# rename of the drawing reaches the disk with its folder.
set -u
prog="$1"; PROBE="$2"; drawing="$3"; OUT=$(dirname "$PROBE")
[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 1; }
command -v strace >/dev/null || { echo "strace is not installed"; exit 1; }
. "$(dirname "$0")/gui_lib.sh"
gui_init_home; trap gui_cleanup EXIT
mkdir -p "$gui_home/work"; cp "$drawing" "$gui_home/work/haus.3d"
trace="$gui_home/trace"

gui_step "start with the drawing"
# A sanitizer build's leak check cannot run under a tracer.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
gui_start strace -f -qq -y -o "$trace" -e trace=rename,renameat,renameat2,fsync "$prog" "$gui_home/work/haus.3d"

gui_step "Datei > Speichern"
for _ in 1 2 3; do
  xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key alt+d; gui_key s
  gui_until 5 test -e "$gui_home/work/haus.S3D" && break
  xdotool key Escape; gui_settle
done
[ -e "$gui_home/work/haus.S3D" ] || gui_fail "the drawing was not saved"
gui_settle

gui_step "Datei > Beenden"
gui_quit
[ "$gui_rc" -eq 0 ] || gui_fail "exit code $gui_rc"

gui_step "what reached the disk"
ini_writes=$(grep -cE 'rename(at2?)?\(.*"[^"]*/Tirk3d\.ini"(, [A-Z_0-9]+)?\) = 0' "$trace")
echo "Tirk3d.ini written $ini_writes times"
[ "$ini_writes" -ge 1 ] || gui_fail "the settings file was never written (the trace does not show it)"
[ "$ini_writes" -le 4 ] || gui_fail "the settings file was written $ini_writes times"
grep -qE "rename(at2?)?\(.*\"$gui_home/work/haus\.3d\"" "$trace" || gui_fail "no rename of the drawing"
# The folder is synchronised after the rename that put the saved drawing in place.
sed -n "\#\"$gui_home/work/haus\.3d\"#,\$p" "$trace" | grep -qE "fsync\([0-9]+<$gui_home/work>\) = 0" ||
  gui_fail "the drawing's folder was not synchronised after the rename"
exit 0

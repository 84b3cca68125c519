#!/usr/bin/env bash
# A setup program that the updater downloaded earlier waits in the documents
# folder, newer than the program: the start asks whether to install it.
# "Nein" keeps it and the program starts; "Ja" hands it to the updater (a
# stand-in that writes down what it was given) with the program's process
# id, and the program ends. A download that is not newer than the program
# is deleted without a question.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"

gui_updater_home "$prog"
cat > "$gui_updater" <<'SH'
#!/bin/sh
printf '%s\n' "$@" >> "$HOME/aktualo.txt"
SH
chmod +x "$gui_updater"
download="$gui_home/Documents/Tirk-Software/Upd24_0Tirk3d32.exe"
# A setup program's fixed file information: its signature, the structure's
# version and the file version major.minor.0.3 (most, then least
# significant word); the program is 24.0.0.0.
setup() { { printf 'MZ setup'; printf "\xbd\x04\xef\xfe\x00\x00\x01\x00\x$2\x00\x$1\x00\x03\x00\x00\x00"; } > "$download"; }

ask_box() { gui_wait_window '^Tirk3d$' 30; }

gui_step "an older download is deleted without a question"
setup 17 00  # 23.0.0.3
"$prog" &
gui_pid=$!
gui_win=$(gui_wait_window 'Tirk3d Version' 30) || gui_fail "the program does not start"
[ -e "$download" ] && gui_fail "the older download is still there"
[ -e "$gui_home/aktualo.txt" ] && grep -q -- '^-e' "$gui_home/aktualo.txt" && gui_fail "an installation was started"
gui_quit
gui_wait_exit 20
rm -f "$gui_home/aktualo.txt"

gui_step "a newer download: Nein keeps it and the program starts"
setup 19 01  # 25.1.0.3
"$prog" &
gui_pid=$!
box=$(ask_box) || gui_fail "no question about the waiting update"
xdotool windowfocus --sync "$box" 2>/dev/null; gui_settle; gui_key alt+n
gui_win=$(gui_wait_window 'Tirk3d Version' 30) || gui_fail "the program does not start after Nein"
[ -e "$download" ] || gui_fail "the declined download was deleted"
grep -q -- '^-e' "$gui_home/aktualo.txt" 2>/dev/null && gui_fail "an installation was started after Nein"
gui_quit
gui_wait_exit 20

gui_step "Ja: the updater installs it and the program ends"
"$prog" &
gui_pid=$!
box=$(ask_box) || gui_fail "no question about the waiting update the second time"
xdotool windowfocus --sync "$box" 2>/dev/null; gui_settle; gui_key Return
gui_until 20 gui_ended || gui_fail "the program goes on after handing the update over"
printed=$(printf '%x' "$gui_pid")
gui_until 10 grep -q -- "^-e$printed\$" "$gui_home/aktualo.txt" || {
  cat "$gui_home/aktualo.txt" 2>/dev/null; gui_fail "the updater was not given the program's process id"; }
grep -qx -- "$download" "$gui_home/aktualo.txt" || gui_fail "the updater was not given the download"
grep -q -- '^-p.' "$gui_home/aktualo.txt" || gui_fail "the updater was not given the program folder"
exit 0

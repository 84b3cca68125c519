#!/usr/bin/env bash
# Hilfe > "Im Internet nach Updates suchen" opens the dialog "Nach Updates
# suchen"; its button runs the check on request through a stand-in for the
# maker's updater, which writes down what it was given and answers with the
# exit code the step chose. "current" gives a notice and nothing more; "a
# newer version" asks whether to download it, and Ja runs the download task,
# whose download is then told. The dialog stays open throughout.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin -- "$@"

gui_updater_home "$prog"
# The program is 24.0.0.0: the updater leaves its download and the version
# text of a newer version under this name.
download="$gui_home/Documents/Tirk-Software/Upd24_0Tirk3d32.exe"
version_text="${download%.exe}.txt"
cat > "$gui_updater" <<'SH'
#!/bin/sh
{ printf '%s\n' "$@"; echo ---; } >> "$HOME/aktualo.txt"
case "$1" in
  -i11)
    code=$(cat "$HOME/aktualo-code")
    [ "$code" = 6 ] && echo "25.1.0.3 (neu)" > "$HOME/Documents/Tirk-Software/Upd24_0Tirk3d32.txt"
    exit "$code" ;;
  -i2)
    # A setup program's fixed file information: version 25.1.0.3.
    { printf 'MZ setup'; printf '\275\004\357\376\000\000\001\000\001\000\031\000\003\000\000\000'; } \
      > "$HOME/Documents/Tirk-Software/Upd24_0Tirk3d32.exe"
    exit 7 ;;
esac
exit 0
SH
chmod +x "$gui_updater"
calls() { grep -c -- '^---$' "$gui_home/aktualo.txt" 2>/dev/null || echo 0; }
# The arguments of the last call, one a line.
last_call() { awk -v want="$(calls)" '/^---$/ { n++; next } n == want - 1' "$gui_home/aktualo.txt"; }
# A message box or question of the program; answered with a key, after
# which that box is gone (the next one may already be up).
box() { gui_wait_window '^Tirk3d$' 30; }
box_gone() { ! xdotool search --onlyvisible --name '^Tirk3d$' 2>/dev/null | grep -qx "$1"; }
answer() { xdotool windowfocus --sync "$1" 2>/dev/null; gui_settle; gui_key "$2"
  gui_until 10 box_gone "$1" || gui_fail "the box stays open"; }
# The button "Jetzt nach neuer Version suchen ...", the bottom row of the
# dialog, which is raised first (a closed box leaves the main window on top).
check_now() {
  xdotool windowraise "$dialog" windowfocus --sync "$dialog" 2>/dev/null; gui_settle
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  xdotool mousemove --window "$dialog" $((WIDTH / 2)) $((HEIGHT - 18)) click 1; gui_settle
}

gui_start "$prog"
# The check at start (none was ever made) runs without waiting; its call
# comes before anything this script asks for.
gui_until 20 test "$(calls)" -ge 1 || gui_fail "the start ran no check"
grep -qx -- '-i12' "$gui_home/aktualo.txt" || gui_fail "the start's check is not the automatic one"
before=$(calls)

gui_step "Hilfe > Im Internet nach Updates suchen"
gui_key alt+h u
dialog=$(gui_wait_window "Nach Updates suchen") || gui_fail "no update dialog"
gui_settle

gui_step "the installed version is current: a notice"
echo 4 > "$gui_home/aktualo-code"
check_now
b=$(box) || gui_fail "no notice after the check"
[ "$(calls)" -eq $((before + 1)) ] || gui_fail "the check ran the updater $(( $(calls) - before )) times"
args=$(last_call)
for want in -i11 -aTirk3d32 -d24.0.0.0 -sTirk3d32_24; do
  grep -qx -- "$want" <<< "$args" || { echo "$args"; gui_fail "the updater was not given $want"; }
done
grep -q -- '^-f.*Dazizodu\.ini$' <<< "$args" || { echo "$args"; gui_fail "the updater was not given the settings file"; }
answer "$b" Return
[ "$(calls)" -eq $((before + 1)) ] || gui_fail "a current version still ran the updater again"
gui_window_shown "Nach Updates suchen" || gui_fail "the dialog closed with the check"

gui_step "a newer version: Ja downloads it"
echo 6 > "$gui_home/aktualo-code"
check_now
b=$(box) || gui_fail "no question about the newer version"
[ -e "$version_text" ] && gui_fail "the version text was left behind"
answer "$b" Return
gui_until 20 test "$(calls)" -eq $((before + 3)) || gui_fail "Ja did not run the download"
grep -qx -- '-i2' <<< "$(last_call)" || { last_call; gui_fail "the download is not the download task"; }
b=$(box) || gui_fail "the download is not told"
[ -s "$download" ] || gui_fail "no download"
answer "$b" Return

gui_step "a newer version: Nein downloads nothing"
check_now
b=$(box) || gui_fail "no question the second time"
answer "$b" alt+n
[ "$(calls)" -eq $((before + 4)) ] || gui_fail "Nein ran the updater again"
gui_window_shown "Nach Updates suchen" || gui_fail "the dialog closed with the check"

gui_step "Abbrechen, then Beenden"
xdotool windowfocus --sync "$dialog" key Escape; gui_settle
gui_until 10 gui_not_shown "Nach Updates suchen" || gui_fail "the dialog stays open"
gui_quit_ok
exit 0

#!/usr/bin/env bash
# No menu entry or tool-bar button is enabled while its command is missing.
# The program runs with its entry probe, which walks every menu, tool-bar
# group and parameter bar through the program's own update pass and lists
# what it found. Then real clicks show every group of the left bar, in both
# main menus: each bottom-bar button must look as the probe found it (an
# enabled one shows its picture, a disabled one only the bar's greys), and a
# disabled button clicked starts nothing.
set -u
prog="$1"; PROBE="$2"; OUT="$3"
mkdir -p "$OUT"
. "$(dirname "$0")/gui_lib.sh"
gui_begin
list="$gui_home/entries.txt"
export TIRK_ENTRY_LIST="$list"

gui_step "the probe walks the menus and bars"
gui_start "$prog"
gui_until 30 grep -q '^READY' "$list"
grep -q '^READY' "$list" || gui_fail "the probe did not finish"
cp "$list" "$OUT/entries.txt"
echo "entries: $(grep -c '^ENTRY' "$list"), enabled: $(grep -c ' enabled$' "$list")"
if grep -q '^FAULT' "$list"; then
  grep '^FAULT' "$list"
  gui_fail "enabled entries without their command"
fi
# What the issue found: these must be disabled, and their neighbours not.
for e in "bottom 1250 . 1252 enabled" "bottom 1250 . 1253 enabled" "bottom 1250 . 1251 enabled" \
         "bottom 1230 . 1233 enabled" "bottom 1270 . 1273 enabled" "bottom 1270 . 1275 enabled" "bottom 1270 . 1276 enabled" "bottom 1200 . 1203 enabled" "bottom 1220 . 1222 enabled" "bottom 1220 . 1221 enabled" \
         "top 128 [0-9]* 5032 enabled" "top 128 [0-9]* 5309 enabled" "top 128 [0-9]* 1015 enabled" \
         "bar 1203 [0-9]* 1660 enabled" "menu 128 0 1252 enabled" "menu 5 0 2251 enabled"; do
  grep -q "^ENTRY $e\$" "$list" || gui_fail "the probe did not find '$e'"
done

# A click on the middle of an item; the pointer then leaves the bars at
# once, so that no tool tip comes up to cover the next item.
click_at() {
  read -r x y w h < <(rect "$1" "$2")
  xdotool mousemove --window "$gui_win" $((x + w / 2)) $((y + h / 2)) click 1 mousemove --window "$gui_win" 640 400
}
rect() { awk -v p="$1" -v i="$2" '$1 == "RECT" && $2 == p && $3 == i { print $4, $5, $6, $7 }' "$list"; }
id_of() { awk -v p="$1" -v g="$2" -v i="$3" '$1 == "ENTRY" && $2 == p && $3 == g && $4 == i { print $5 }' "$list"; }

# The insides of the ten bottom-bar buttons, off their frames.
inner=()
for i in $(seq 0 9); do
  read -r x y w h < <(rect bottom "$i")
  [ -n "${h:-}" ] || gui_fail "no place of bottom button $i"
  inner+=("$((x + 5))" "$((y + 5))" "$((w - 10))" "$((h - 10))")
done
# The bottom bar's face, grey and highlight: all a disabled button shows.
greys=4080ff,40c0ff,80c0ff
# E for a button that shows more than the greys, - for one that does not.
seen() {
  local c out=""
  for c in $("$PROBE" counts "$greys" "${inner[@]}"); do
    if [ "$c" -gt 0 ]; then out="${out}E"; else out="${out}-"; fi
  done
  echo "$out"
}
wanted() {
  local i out="" state
  for i in $(seq 0 9); do
    state=$(awk -v g="$1" -v i="$i" '$1 == "ENTRY" && $2 == "bottom" && $3 == g && $4 == i { print $6 }' "$list")
    if [ "$state" = enabled ]; then out="${out}E"; else out="${out}-"; fi
  done
  echo "$out"
}
bar_shows_wanted() { got=$(seen); [ "$got" = "$want" ]; }
# Clicks the left bar's button and waits until the bottom bar shows the group as the probe found it.
show_group() {
  local index="$1" group want got=""
  group=$(id_of left "$2" "$index")
  gui_step "left button $index: group $group"
  click_at left "$index"
  want=$(wanted "$group")
  gui_until 5 bar_shows_wanted && return 0
  gui_fail "group $group: the bottom bar shows $got, the probe found $want"
}

for i in $(seq 0 10); do show_group "$i" 3; done

gui_step "a disabled button starts nothing"
# The first group of the left bar that has a disabled button, and that
# button's place in the group's bar, as the probe found them.
disabled_group="" disabled_place="" disabled_id=""
for i in $(seq 0 10); do
  g=$(id_of left 3 "$i")
  read -r disabled_place disabled_id < <(awk -v g="$g" '$1 == "ENTRY" && $2 == "bottom" && $3 == g && $6 == "disabled" { print $4, $5; exit }' "$list") || true
  if [ -n "${disabled_id:-}" ]; then disabled_group=$i; break; fi
done
# Once every button of these groups is built, there is none to try.
if [ -n "$disabled_group" ]; then
  show_group "$disabled_group" 3
  click_at bottom "$disabled_place"
else
  echo "every button of the left bar's groups has its command"
fi
show_group 5 3  # 1250: delete
click_at bottom 3  # 1254, enabled
gui_until 5 grep -q '^STARTED 1254$' "$list"
grep -q '^STARTED 1254$' "$list" || gui_fail "the enabled button did not start its command"
if [ -n "$disabled_id" ] && grep -q "^STARTED $disabled_id\$" "$list"; then gui_fail "the disabled button $disabled_id started its command"; fi

gui_step "the oblique-view cube, the axonometry cube and the magnifier show their pictures"
# A disabled button shows the bar's face with its embossed shape in two
# colours; an enabled one its picture, in many.
colours() {
  read -r x y w h < <(rect top "$(awk -v id="$1" '$1 == "ENTRY" && $2 == "top" && $3 == 128 && $5 == id { print $4 }' "$list")")
  "$PROBE" colours "$x" "$y" "$w" "$h"
}
[ "$(colours 1015)" -gt 3 ] || gui_fail "the zoom button shows no picture"
[ "$(colours 5032)" -gt 3 ] || gui_fail "the oblique-view cube shows no picture"
[ "$(colours 5309)" -gt 3 ] || gui_fail "the axonometry cube shows no picture"

gui_step "the render menu"
click_at left 11
want=$(wanted 2250)
gui_until 5 bar_shows_wanted || gui_fail "the render menu's bottom bar does not come"
for i in $(seq 0 4); do show_group "$i" 4; done
exit 0

#!/usr/bin/env bash
# A small house without a roof, lit with the sun and one lamp: the light
# maps are computed from the render menu (Bearbeiten > Bildschirm-
# transformationen > Beleuchtungsdaten, the file chosen with "Datei:", F1)
# with real keys and clicks, the light-map file is written, and the
# rendered top view shows the floor under the lamp brighter than the same
# floor of the house without its lamp, computed the same way. In the
# intensity dialog the lamp's slider moved down to 0 dims its pool at once,
# and Abbrechen brings it back; the toolkit lays the dialog out without
# complaint.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin house -- "$@"
TIRK_LAMP_HOUSE="$gui_home/ohne.3d" "$house" >/dev/null || gui_fail "the house without its lamp is not written"
TIRK_LAMP_HOUSE="$gui_home/lampe.3d" TIRK_LAMP_HOUSE_LAMP=1 "$house" >/dev/null || gui_fail "the house is not written"
cd "$gui_home" || exit 1

# The house's bounds in the view as "X0 Y0 X1 Y1" (screen coordinates).
house_bounds() {
  local r; r=($(gui_view_rect))
  local b; b=($("$PROBE" bounds $(gui_view_rect) 000000))
  echo $((r[0] + b[0])) $((r[1] + b[1])) $((r[0] + b[2])) $((r[1] + b[3]))
}
# The brightness (red + green + blue) summed over 25 pixels round the floor
# point (x, y) of the house's 6 x 5 plan.
floor_brightness() {
  local b; b=($(house_bounds))
  local cx=$(( b[0] + (b[2] - b[0]) * $1 / 60 )) cy=$(( b[3] - (b[3] - b[1]) * $2 / 50 ))
  local sum=0 dx dy c
  for dx in -6 -3 0 3 6; do
    for dy in -6 -3 0 3 6; do
      c=$("$PROBE" pixel $((cx + dx)) $((cy + dy)))
      sum=$((sum + 16#${c:0:2} + 16#${c:2:2} + 16#${c:4:2}))
    done
  done
  echo "$sum"
}

# light_maps NAME: opens NAME.3d, switches to the render display, computes
# the light maps and sets lit to the floor's brightness under the lamp's
# place; the program ends again.
light_maps() {
  gui_step "$1: the house opens in the top view"
  gui_start "$prog" "$gui_home/$1.3d" 2>>"$gui_home/stderr.txt"
  gui_until 10 gui_view_shows_more_than 50 || gui_fail "the drawing does not appear"

  gui_step "$1: the render menu and Ansicht: Rendern"
  gui_render_menu
  gui_render_display
  gui_keep_view "$1-rendered"

  gui_step "$1: Bearbeiten > Bildschirmtransformationen > Beleuchtungsdaten"
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
  gui_key alt+b; gui_key b; gui_key b

  gui_step "$1: the file named in the bar's file choice (Datei:)"
  local dlg
  gui_click 558 $((gui_h - 40))
  dlg=$(gui_wait_window '^Auswahl VLM-Datei$') || gui_fail "no file choice"
  gui_settle; xdotool windowfocus --sync "$dlg" 2>/dev/null
  gui_key ctrl+a; gui_type "~/$1"; gui_key Return
  gui_until 4 gui_not_shown '^Auswahl VLM-Datei$' || gui_dialog_return_again '^Auswahl VLM-Datei$'
  gui_until 10 gui_not_shown '^Auswahl VLM-Datei$' || gui_fail "the file choice stays open"

  gui_step "$1: F1 computes the light maps"
  gui_click $((gui_w / 2)) $((gui_h / 2))
  gui_key F1
  gui_until 120 test -s "$gui_home/$1.vlm" ||
    gui_fail "no light-map file written (files: $(find "$gui_home" -name '*.vlm' | tr '\n' ' '); $(grep -ai 'vlm\|Fehler\|error' "$gui_home/stderr.txt" | tail -5))"
  gui_until 20 gui_view_differs_from "$1-rendered" -gt 100 || gui_fail "the view does not show the light maps"
  gui_settle
  gui_keep_view "$1-lit"
  lit=$(floor_brightness 20 15)
  echo "$1: floor under the lamp's place $lit, bounds $(house_bounds)"
  [ "$1" = lampe ] && dim_the_lamp

  gui_step "$1: Datei > Beenden"
  gui_quit
}

# The intensity dialog of the lamp house's groups (sun, sky, the lamp's
# common group, ambient light): the lamp's slider moved down to 0 dims its
# pool at once; Abbrechen gives the pool back.
dim_the_lamp() {
  gui_step "Intensitäten ...: the lamp's slider moved down to 0"
  local dlg
  gui_click 1000 $((gui_h - 40))
  dlg=$(gui_wait_window '^Intensitäten Beleuchtungsdaten$') || gui_fail "no intensity dialog"
  gui_settle
  xdotool mousemove --window "$dlg" 260 92 click 1; gui_settle
  gui_key Home
  gui_until 20 floor_darker_than "$lit" || gui_fail "the lamp's pool does not dim ($(floor_brightness 20 15) against $lit)"
  dimmed=$(floor_brightness 20 15)
  echo "dimmed: $dimmed"

  gui_step "Abbrechen: the lamp's pool comes back"
  xdotool mousemove --window "$dlg" 364 170 click 1; gui_settle
  gui_until 10 gui_not_shown '^Intensitäten Beleuchtungsdaten$' || gui_fail "the intensity dialog stays open"
  gui_until 20 floor_as_bright_as "$lit" || gui_fail "the lamp's pool does not come back ($(floor_brightness 20 15) against $lit)"
  gui_quiet "$gui_home/stderr.txt" "with the intensity dialog"
}
floor_darker_than() { [ "$(floor_brightness 20 15)" -lt $(($1 - 25 * 30)) ]; }
floor_as_bright_as() { [ "$(floor_brightness 20 15)" -ge $(($1 - 25 * 5)) ]; }

light_maps ohne; without=$lit
light_maps lampe; with=$lit
[ "$with" -gt $((without + 25 * 30)) ] ||
  gui_fail "the floor under the lamp is not brighter than without it ($with against $without)"
grep -i "assert" "$gui_home/stderr.txt" && gui_fail "the toolkit asserted"
exit 0

# Shared by the GUI scripts: start the real program on the test display with
# a fresh home, drive it with real X input (xdotool), and on a failure say
# which step failed and keep a screenshot of the display.
# Needs: PROBE (path of screen_probe), OUT (folder for screenshots).
#
# No step waits a fixed time: each waits for what it needs, a window that
# appears, a file that exists, a count that changes, or a screen that has
# settled (gui_settle). Polling loops look every tenth of a second.

gui_step="start"
# A script that names no screenshot folder keeps its screenshots in the
# folder the test runs in.
: "${OUT:=$PWD}"

# Every wait's bound is its number of seconds times this factor, so that a
# machine busy with other work, or twice as slow, still passes; a wait that
# runs out says what it waited for.
gui_slack=${TIRK_GUI_SLACK:-3}
gui_bound() { echo $(( $1 * gui_slack )); }
gui_gave_up() { echo "gave up after $1 s waiting for: ${*:2}" >&2; }

# gui_init_home: a fresh home folder of the script's own, in the test's
# temporary folder, that every program of the script takes as its home,
# settings and temporary folder. Idempotent: a second call keeps the home of
# the first (and the environment pointing at it) until gui_cleanup removed
# it. A home that cannot be made stops the script.
gui_init_home() {
  if [ -n "${gui_home:-}" ] && [ -d "$gui_home" ]; then
    export HOME="$gui_home" XDG_CONFIG_HOME="$gui_home/.config" XDG_RUNTIME_DIR="$gui_home"
    export TMPDIR="$gui_home" GSETTINGS_BACKEND=memory
    return 0
  fi
  gui_home=$(mktemp -d) && [ -d "$gui_home" ] || { echo "gui_init_home: no home folder could be made" >&2; exit 1; }
  export HOME="$gui_home" XDG_CONFIG_HOME="$gui_home/.config" XDG_RUNTIME_DIR="$gui_home"
  export TMPDIR="$gui_home" GSETTINGS_BACKEND=memory
  chmod 700 "$gui_home"
}

# gui_updater_home PROGRAM: the program's data folder seen through a folder
# of the script's home, so that the maker's updater "beside" it lies there
# too, and the documents folder in the home; gui_updater is where a
# stand-in for the updater goes.
gui_updater_home() {
  local data="${TIRK_DATA_DIR:-$(dirname "$1")/../share/tirk3d}"
  mkdir -p "$gui_home/share/Tirk-Software" "$gui_home/Documents/Tirk-Software" "$XDG_CONFIG_HOME"
  ln -s "$(cd "$data" && pwd)" "$gui_home/share/tirk3d"
  export TIRK_DATA_DIR="$gui_home/share/tirk3d"
  echo 'XDG_DOCUMENTS_DIR="$HOME/Documents"' > "$XDG_CONFIG_HOME/user-dirs.dirs"
  gui_updater="$gui_home/share/Tirk-Software/Aktualo"
}

# gui_begin [NAME ... -- ARGUMENT ...]: what a script that drives the
# program does first. Its arguments, given after "--", go in turn to prog
# (the program), PROBE (the screen probe) and the NAMEs; the probe's folder
# keeps the screenshots of a failure (OUT). It stops without a display or
# with an argument missing, makes its home (gui_init_home), and on its exit
# ends the program it started and removes the home (gui_cleanup).
gui_begin() {
  if [ $# -gt 0 ]; then
    local names=(prog PROBE) name
    while [ $# -gt 0 ] && [ "$1" != -- ]; do names+=("$1"); shift; done
    shift
    for name in "${names[@]}"; do
      [ $# -gt 0 ] || { echo "no argument for $name"; exit 1; }
      printf -v "$name" '%s' "$1"
      shift
    done
    OUT=$(dirname "$PROBE")
  fi
  [ -n "${DISPLAY:-}" ] || { echo "no display"; exit 1; }
  gui_init_home; trap gui_cleanup EXIT
}

gui_cleanup() {
  gui_watch_end
  if [ -n "${gui_pid:-}" ] && kill -0 "$gui_pid" 2>/dev/null; then kill "$gui_pid" 2>/dev/null; fi
  [ -n "${gui_home:-}" ] && rm -rf "$gui_home"
  gui_home=
}

gui_fail() {
  local shot="$OUT/failed-step-${gui_step// /_}.png"
  "$PROBE" save "$shot" 2>/dev/null && echo "screenshot: $shot"
  echo "FAILED at step '$gui_step': $*"
  if [ -n "${gui_win:-}" ]; then echo "window title: $(xdotool getwindowname "$gui_win" 2>/dev/null)"; fi
  echo "windows on screen:"; xdotool search --onlyvisible --name '.' getwindowname %@ 2>/dev/null | sed 's/^/  /'
  gui_cleanup
  exit 1
}

gui_step() { gui_step="$*"; echo "== $gui_step"; }

# gui_until SECONDS COMMAND...: as soon as the command succeeds; fails after
# SECONDS.
gui_until() {
  local bound; bound=$(gui_bound "$1")
  local end=$((SECONDS + bound))
  shift
  until "$@"; do
    [ "$SECONDS" -ge "$end" ] && { gui_gave_up "$bound" "$@"; return 1; }
    sleep 0.1
  done
}

# gui_give_until SECONDS ACTION CHECK...: gives the input of ACTION (a
# command without arguments) and waits up to SECONDS for CHECK. Input given
# while a window or bar is still on its way can hit nothing; when CHECK has
# not come although the program has settled, the input was lost and is given
# again, three times in all (gui_attempt counts them, for an action that
# must first undo what half of its input did, such as a menu left open).
gui_give_until() {
  local seconds=$1 action=$2
  shift 2
  for gui_attempt in 1 2 3; do
    $action
    gui_until "$seconds" "$@" 2>/dev/null && return 0
    gui_settle
    "$@" && return 0
    echo "   no answer to the input yet (attempt $gui_attempt of 3): given again" >&2
  done
  gui_gave_up "$((3 * $(gui_bound "$seconds")))" "$@"
  return 1
}

# Waits until the program has handled the last input and drawn what it asked
# for: the program (and every other copy named in gui_pids) and the display
# server have been idle for a quarter of a second (every thread asleep at
# each look, little processor time used: a program that waits for a
# processor on a busy machine is not idle, nor is an input event or a
# drawing request still queued), and the screen has not changed meanwhile;
# at most 10 s. A screen that keeps changing (a blinking caret) ends the wait
# too; the step's own check then decides.
gui_pids=""
gui_settle() {
  [ -n "${PROBE:-}" ] || return 0
  local pids=() p
  for p in $gui_pids ${gui_pid:-}; do kill -0 "$p" 2>/dev/null && pids+=("$p"); done
  "$PROBE" settle 250 10000 "${pids[@]}" >/dev/null 2>&1 || true
}

# gui_wait_change SECONDS OLD COMMAND...: until the command prints something
# other than OLD; then the screen settles. Fails after SECONDS.
gui_wait_change() {
  local seconds=$1 old=$2
  shift 2
  gui_until "$seconds" gui_differs "$old" "$@" || return 1
  gui_settle
}
gui_differs() {
  local old=$1
  shift
  [ "$("$@")" != "$old" ]
}

# gui_start PROGRAM [ARGS...]: starts it and waits for the main window; its
# geometry is read (gui_geometry).
gui_start() {
  "$@" &
  gui_pid=$!
  gui_win=""
  local bound; bound=$(gui_bound 30)
  local end=$((SECONDS + bound))
  while [ "$SECONDS" -lt "$end" ]; do
    gui_win=$(xdotool search --onlyvisible --name 'Tirk3d' 2>/dev/null | head -n 1)
    [ -n "$gui_win" ] && break
    kill -0 "$gui_pid" 2>/dev/null || gui_fail "program ended before showing its window"
    sleep 0.1
  done
  [ -n "$gui_win" ] || gui_fail "no main window within $bound s"
  # The window may still take its size after it shows: it is used once its
  # geometry is the same before and after the program and the screen have
  # settled.
  gui_until 20 gui_geometry_holds "$gui_win" || gui_fail "the main window does not keep its size"
  gui_settle
  xdotool windowactivate --sync "$gui_win" 2>/dev/null || xdotool windowfocus --sync "$gui_win" 2>/dev/null || true
  gui_settle
  gui_geometry
}
# gui_start_drawing PROGRAM DRAWING [ARGS...]: gui_start, then the drawing
# waited for until it shows in the view.
gui_start_drawing() {
  gui_start "$@"
  gui_until 10 gui_view_shows_more_than 50 || gui_fail "the drawing does not appear"
}
# gui_open_house PROGRAM DRAWING STEP: in the step, the drawing copied to
# haus.3d in the home and opened by the program, shown in the view.
gui_open_house() {
  cp "$2" "$gui_home/haus.3d"
  gui_step "$3"
  gui_start_drawing "$1" "$gui_home/haus.3d"
}
# gui_geometry_holds WINDOW: its place and size outlast a settling of the
# program and the screen.
gui_geometry_holds() {
  local first; first=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || return 1
  gui_settle
  [ "$first" = "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)" ]
}

# gui_resize W H: the main window to that size, drawn anew, its geometry read.
gui_resize() {
  xdotool windowsize --sync "$gui_win" "$1" "$2"
  gui_settle
  gui_geometry
}

# gui_wait_window TITLE [SECONDS]: the top-level window whose title matches,
# waiting up to SECONDS (10).
gui_wait_window() {
  local bound; bound=$(gui_bound "${2:-10}")
  local end=$((SECONDS + bound)) w=""
  while :; do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    [ "$SECONDS" -ge "$end" ] && { gui_gave_up "$bound" "a window titled '$1'"; return 1; }
    sleep 0.1
  done
}

# Whether a visible top-level window's title matches.
gui_window_shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

# gui_close_by_title_bar WINDOW: the window asked to close as the close button
# of a window manager's title bar asks it (the test display has no window
# manager), which leaves the window to its program.
gui_close_by_title_bar() { "$PROBE" close "$1"; }

# The toolkit's complaints on a program's error output kept in a file (GTK's,
# GDK's, GLib's and Pango's criticals and warnings): gui_quiet LOG WHEN fails
# the step, the complaints counted, when LOG holds any.
gui_complaints='(Gtk|Gdk|GLib|GLib-GObject|Pango)-(CRITICAL|WARNING)'
gui_quiet() {
  grep -a -q -E "$gui_complaints" "$1" || return 0
  grep -a -E "$gui_complaints" "$1" | sed -E 's/^\([^)]*\): //; s/ [0-9:.]+: / /' | sort | uniq -c | sed 's/^/   /'
  gui_fail "the toolkit complains $2"
}

# gui_watch_window TITLE: from now on, looks for a window whose title matches
# in the background, for a window that may come and go again before the
# script's next step begins (a preview shown while the program works, on a
# busy machine gone before the input that started the work has settled).
# Start it before the input that opens the window; gui_window_was_shown
# tells whether it has come since.
gui_watch_window() {
  gui_watch_seen="$gui_home/.watched-window"
  rm -f "$gui_watch_seen"
  ( until xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do sleep 0.05; done
    : >"$gui_watch_seen" ) &
  gui_watch_pid=$!
}
gui_window_was_shown() { [ -e "$gui_watch_seen" ]; }
gui_watch_end() {
  if [ -n "${gui_watch_pid:-}" ] && kill -0 "$gui_watch_pid" 2>/dev/null; then kill "$gui_watch_pid" 2>/dev/null; fi
  gui_watch_pid=""
}

# Mouse and keys, in the coordinates of the main window; each waits for the
# screen to settle.
gui_click() { xdotool mousemove --window "$gui_win" "$1" "$2" click "${3:-1}"; gui_settle; }
# The main window's tool bars: gui_left N, the left bar's Nth group;
# gui_bottom N, the bottom bar's Nth button; gui_field X ROW, the parameter
# bar's field at X in its first or second row.
gui_left() { gui_click 22 $((80 + 48 * ($1 - 1))); }
gui_bottom() { gui_click $((70 + 48 * ($1 - 1))) $((gui_h - 22)); }
gui_field() { gui_click "$1" $((gui_h - ($2 == 1 ? 57 : 23))); }
# gui_choose_storey NUMBER: Geschoss wählen (key H in the view), the
# storey's number typed into its field, Return.
gui_choose_storey() {
  local dlg
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
  gui_move 1100 750; gui_key h
  dlg=$(gui_wait_window '^Geschossauswahl$') || gui_fail "no storey selection"
  xdotool windowfocus --sync "$dlg" 2>/dev/null
  gui_type "$1"; gui_key Return
  gui_until 10 gui_not_shown '^Geschossauswahl$' || gui_fail "the storey selection stays open"
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
}
# A click at X, Y in another window: gui_click_in WINDOW X Y.
gui_click_in() { xdotool mousemove --window "$1" "$2" "$3" click 1; gui_settle; }
gui_move() { xdotool mousemove --window "$gui_win" "$1" "$2"; gui_settle; }
gui_key() { xdotool key --delay 60 "$@"; gui_settle; }
gui_type() { xdotool type --delay 40 "$1"; gui_settle; }

# Window geometry of the main window: sets gui_x gui_y gui_w gui_h.
gui_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$gui_win" | sed 's/^X=/gui_x=/; s/^Y=/gui_y=/; s/^WIDTH=/gui_w=/; s/^HEIGHT=/gui_h=/; /^SCREEN/d; /^WINDOW/d')"
}

# gui_wait_exit SECONDS: waits for the program to end; sets gui_rc.
gui_wait_exit() {
  gui_until "$1" gui_ended || gui_fail "program did not end"
  wait "$gui_pid"; gui_rc=$?
  gui_pid=""
}

# The drawing view's pixels that are not white (the view lies right of the
# left tool bar, between the top bar and the feedback area); the mouse leaves
# the window first, so the cross-hair is off. Needs gui_geometry.
gui_ended() { ! kill -0 "$gui_pid" 2>/dev/null; }
# Whether the view shows more than N pixels that are not white.
gui_view_shows_more_than() { [ "$(gui_view_pixels)" -gt "$1" ]; }
# An empty view: fewer than 20 pixels drawn.
gui_view_empty() { [ "$(gui_view_pixels)" -lt 20 ]; }
# Undo and redo, the arrows of the top bar.
gui_undo() { gui_click 95 37; }
gui_redo() { gui_click 121 37; }

gui_view_pixels() {
  gui_move $((gui_w + 50)) $((gui_h + 50))
  "$PROBE" count $((gui_x + 50)) $((gui_y + 52)) $((gui_w - 60)) $((gui_h - 132)) FFFFFF
}

# Four walls round a rectangle drawn with the mouse: the left tool bar's
# input group, the wall button, the corners back to the start and F1. Then
# the top bar's magnifier zooms to the rectangle round them. Needs
# gui_geometry (the bottom bar lies at the window's foot).
gui_draw_walls() {
  gui_click 23 80; gui_click 162 $((gui_h - 22))
  for p in "300 250" "600 250" "600 500" "300 500" "300 250"; do gui_click $p; done
  gui_key F1
}
# gui_chain_over_the_walls: Bemaßung > Eingabe (the left bar's fifth
# group, the bottom bar's first button), the chain's place above the room
# of gui_draw_walls and the room's two upper corners picked; the chain
# waits for more points.
gui_chain_over_the_walls() {
  gui_click 22 $((80 + 48 * 4)); gui_click 70 $((gui_h - 22)); gui_screen_holds
  gui_click 450 170
  gui_click 302 252; gui_click 598 252
}
# gui_walls_appear: gui_draw_walls, the view's pixels before them in empty
# and after them in walls; fails unless the walls added more than 500.
gui_walls_appear() {
  empty=$(gui_view_pixels)
  gui_draw_walls
  walls=$(gui_view_pixels)
  echo "view pixels empty $empty, with the walls $walls"
  [ "$walls" -gt $((empty + 500)) ] || gui_fail "the walls do not appear"
}
# gui_save_in_work NAME: saved names the drawing NAME in the home's work
# folder, which is made.
gui_save_in_work() {
  saved="$gui_home/work/$1"
  mkdir -p "$gui_home/work"
}
# gui_start_focused PROGRAM: the program started in a 1024 x 768 window
# that has the keyboard's focus.
gui_start_focused() {
  gui_start "$1"
  gui_resize 1024 768
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
}
# gui_start_with_walls PROGRAM: the program started in a 1024 x 768 window
# (the walls and the bands the tests look at are placed for it), then the
# walls of gui_walls_appear drawn with the mouse.
gui_start_with_walls() {
  gui_start "$1"
  gui_resize 1024 768
  gui_step "walls with the mouse"
  gui_walls_appear
}
# gui_zoom_window X0 Y0 X1 Y1: the top bar's "Fenster" zoom, its window from
# corner to corner (window coordinates).
gui_zoom_window() { gui_click 241 37; gui_click "$1" "$2"; gui_click "$3" "$4"; }
gui_zoom_to_walls() { gui_zoom_window 250 200 650 550; }
# gui_copy_drawn_walls: Bearbeiten > Kopieren with a window round the walls
# of gui_draw_walls (Ctrl on the first corner), F1 ends the marking, F1 copies.
gui_copy_drawn_walls() {
  xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key alt+b; gui_key p
  xdotool mousemove --window "$gui_win" 250 200 keydown ctrl click 1 keyup ctrl; gui_settle
  gui_click 650 550
  gui_key F1
  gui_key F1
}

# gui_census FILE: what the drawing file holds, as the census program
# ($census_prog, drawing_census.cpp) lists it.
gui_census() { TIRK_CENSUS_FILE="$1" "$census_prog" 2>/dev/null; }

# gui_paste_walls_and_save SAVED CENSUS WHERE: Bearbeiten > Einfügen with a
# click, the pasted walls seen in the view (more than the pixels in $new), the
# drawing saved as SAVED and its census holding the four walls; WHERE names
# the copy in the steps and failures ("" or " in the second copy").
gui_paste_walls_and_save() {
  local saved="$1" census_prog="$2" where="$3" pasted census
  gui_step "Bearbeiten > Einfügen$where, a click"
  xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key alt+b; gui_key i
  gui_click 450 375
  pasted=$(gui_view_pixels)
  echo "   view pixels: walls $walls, before $new, pasted $pasted"
  [ "$pasted" -gt $((new + 500)) ] || gui_fail "the pasted walls do not appear$where"
  gui_step "Datei > Speichern unter$where"
  gui_save_as "$saved"
  census=$(gui_census "$saved")
  echo "$census" | grep '^walls' | sed 's/^/   /'
  case "$(echo "$census" | grep '^walls')" in "walls 4 "*) ;; *) gui_fail "the saved drawing does not hold the four walls" ;; esac
}

# gui_formatted_text_input: the text group's text input with its bar
# switched to "erweiterter Text" (the bar's second radio button), so that a
# click in the view opens the rich-text editor. Needs gui_geometry (a window
# of 1024 x 768).
gui_formatted_text_input() {
  gui_click 22 $((80 + 48 * 2))
  gui_click 66 $((gui_h - 22))
  gui_click 676 $((gui_h - 78))
}

# gui_open_editor X Y: a click at (X, Y) in the view opens the rich-text
# editor (the formatted-text input running); the editor is activated, its
# window id is in editor, its place on the screen in ed_x and ed_y.
gui_open_editor() {
  gui_click "$1" "$2"
  editor=$(gui_wait_window '^Tirk - Editor$' 20) || gui_fail "no editor window"
  xdotool windowactivate --sync "$editor" 2>/dev/null || xdotool windowfocus --sync "$editor" 2>/dev/null
  gui_settle
  eval "$(xdotool getwindowgeometry --shell "$editor" | sed 's/^X=/ed_x=/; s/^Y=/ed_y=/; /^SCREEN/d; /^WINDOW/d; /^WIDTH/d; /^HEIGHT/d')"
}

# gui_editor_saved: Ctrl+S ends the rich-text editor, its text kept; fails
# while its window stays open. gui_text_placed X Y: the text placed at
# (X, Y) in the view, F1 ending the input.
gui_editor_saved() {
  gui_key ctrl+s
  gui_until 10 gui_not_shown '^Tirk - Editor$' || gui_fail "the editor stays open"
}
gui_text_placed() {
  xdotool windowactivate --sync "$gui_win" 2>/dev/null || true
  gui_click "$1" "$2"
  gui_key F1
}

# gui_quit_ok: Datei > Beenden, and the program ends with 0.
gui_quit_ok() {
  gui_quit
  [ "$gui_rc" -eq 0 ] || gui_fail "the program ended with $gui_rc"
}
# gui_saved_census FILE LINES: Datei > Speichern unter FILE; found holds the
# lines of the saved drawing's census that match the pattern LINES (grep).
gui_saved_census() {
  gui_save_as "$1"
  found=$(gui_census "$1" | grep "$2")
  echo "   $found"
}

# gui_rectangle_input X0 Y0 X1 Y1: an outline round that rectangle of the
# window, the corners clicked back to the start, then F1: walls with the
# wall input running, a roof's eaves with Dach.
gui_rectangle_input() {
  local x0=$1 y0=$2 x1=$3 y1=$4
  for p in "$x0 $y0" "$x1 $y0" "$x1 $y1" "$x0 $y1" "$x0 $y0"; do gui_click $p; done
  gui_key F1
}
# gui_roof_by_its_outline X0 Y0 X1 Y1: with the input group of the left bar
# chosen, Dach (the bottom bar's fifth button) with the Modus Neigungen
# (its last choice: End picks it wherever the list opens), the eaves round
# that rectangle of the window, F1.
gui_roof_by_its_outline() {
  gui_bottom 5
  gui_field 635 2; gui_key End; gui_key Return
  gui_rectangle_input "$@"
  gui_key F1
}
# gui_open_columns X Y: of the 280 columns from X of the band of rows Y to
# Y + 49 (window coordinates), those that cross fewer than two lines: a
# wall's two solid edges cross every column, a dashed edge leaves columns in
# its gaps. The mouse is moved off the window first. Needs gui_geometry.
gui_open_columns() {
  gui_move $((gui_w + 50)) $((gui_h + 50))
  local rects=() c
  for c in $(seq "$1" $(($1 + 279))); do rects+=($((gui_x + c)) $((gui_y + $2)) 1 50); done
  "$PROBE" counts FFFFFF "${rects[@]}" | tr ' ' '\n' | awk '$1 < 2 { n++ } END { print n + 0 }'
}
# gui_pick_in_top_bar X TEXT: a click on the picker button at X of the top
# bar (a 1024-wide window), TEXT typed into the picker and Enter; waits until
# the picker has dropped down over the right of the view and is gone again.
gui_picker_area() { "$PROBE" diff "$gui_home/before-pick.png" $((gui_x + 760)) $((gui_y + 60)) 440 460; }
gui_picker_shown() { [ "$(gui_picker_area)" -gt 1000 ]; }
gui_picker_gone() { [ "$(gui_picker_area)" -lt 50 ]; }
gui_picker_click() { gui_click "$gui_picker_x" 37; }
gui_pick_in_top_bar() {
  gui_move $((gui_w + 50)) $((gui_h + 50))
  "$PROBE" save "$gui_home/before-pick.png"
  gui_picker_x=$1
  gui_give_until 10 gui_picker_click gui_picker_shown || gui_fail "the picker does not open"
  gui_type "$2"; gui_key Return
  gui_until 10 gui_picker_gone || gui_fail "the picker stays open"
}

# Datei > Beenden while the drawing is changed: the question comes up and
# the key answers it (alt+n No, Escape Cancel).
gui_quit_answering() {
  local box
  gui_give_until 10 gui_menu_quit gui_window_shown '^Tirk3d$' || gui_fail "no question on ending"
  box=$(gui_wait_window '^Tirk3d$') || gui_fail "no question on ending"
  gui_settle; xdotool windowfocus --sync "$box" 2>/dev/null; gui_key "$1"
}

gui_menu_quit() {
  # A menu that opened without its entry: closed first.
  [ "$gui_attempt" -gt 1 ] && gui_key Escape
  xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key alt+d; gui_key b
}

# Datei > an entry (by its letter) that opens a window of the title; echoes
# the window. The menu is tried again when the window does not come (a key
# can reach the display before the menu is up).
gui_file_menu_dialog() {
  local w
  for _ in 1 2 3; do
    xdotool windowfocus --sync "$gui_win" 2>/dev/null
    xdotool key alt+d; gui_settle; xdotool key "$1"
    if w=$(gui_wait_window "$2" 5); then
      gui_settle
      echo "$w"
      return 0
    fi
    xdotool key Escape; gui_settle; xdotool key Escape; gui_settle
  done
  return 1
}

# A name as it is typed into a file dialog: under the test's home as "~/...".
# GTK's file chooser completes every folder name while it is typed, and in a
# temporary folder crowded with other tests' folders its completion list
# swallows keys; from the home on, every folder name is the test's own.
gui_dialog_name() {
  case "$1" in
    "$gui_home"/*) echo "~/${1#"$gui_home"/}" ;;
    *) echo "$1" ;;
  esac
}

# Datei > Speichern unter, the full name typed into the dialog: fails unless
# the file is written.
gui_save_as() {
  local dlg
  dlg=$(gui_file_menu_dialog u '^Speichern unter$') || gui_fail "no save dialog"
  xdotool windowfocus --sync "$dlg" 2>/dev/null
  gui_key ctrl+a; gui_type "$(gui_dialog_name "$1")"; gui_key Return
  gui_until 4 test -s "$1" || gui_dialog_return_again '^Speichern unter$'
  gui_until 10 test -s "$1" || gui_fail "the drawing was not saved"
  gui_until 10 gui_not_shown '^Speichern unter$' || gui_fail "the save dialog stays open"
  gui_settle
}
gui_not_shown() { ! gui_window_shown "$1"; }

# gui_room_number X Y NUMBER: with Flächendaten editieren chosen, the room's
# label at X, Y picked: its sheet, once in its place beside the parameter
# bar, takes NUMBER as Raumnummer (the first field of the page) and closes
# with OK (the right-hand button at its foot).
gui_room_number() {
  local sheet
  gui_click "$1" "$2"
  sheet=$(gui_wait_window "Flächendaten editieren") || gui_fail "no room data sheet"
  xdotool windowfocus --sync "$sheet" 2>/dev/null; gui_settle
  gui_until 10 gui_geometry_holds "$sheet" || gui_fail "the room data sheet does not keep its place"
  eval "$(xdotool getwindowgeometry --shell "$sheet" | sed 's/^/s_/')"
  xdotool mousemove --window "$sheet" 200 81 click 1; gui_settle
  gui_key ctrl+a; gui_type "$3"
  xdotool mousemove --window "$sheet" $((s_WIDTH - 60)) $((s_HEIGHT - 25)) click 1; gui_settle
  gui_until 10 gui_not_shown "Flächendaten editieren" || gui_fail "the room data sheet stays open"
}

# gui_two_storeys: Einstellungen > Geschosse, EG from 0 with walls 2,6 high
# and OG stacked on it. The grid's cells are typed into; Tab takes a value
# and moves to the next column: name, floor level, build-up, wall height,
# slab, section height, the 3D band and the 2D band. OK, the right-hand
# button at the foot of the sheet, closes it.
gui_two_storeys() {
  local sheet
  xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key alt+e g
  sheet=$(gui_wait_window '^GeschossVerwaltung$') || gui_fail "no storey management"
  gui_click_in "$sheet" 163 330  # Neu Oben: the first storey
  gui_click_in "$sheet" 77 89    # its name cell
  for v in EG 0 0 2,6 0,2 1 0 2,8 0 2,8; do gui_type "$v"; gui_key Tab; done
  gui_click_in "$sheet" 163 330  # Neu Oben: the next storey stacked on it
  gui_click_in "$sheet" 77 113
  gui_type OG; gui_key Tab
  eval "$(xdotool getwindowgeometry --shell "$sheet" | sed 's/^/s_/')"
  gui_click_in "$sheet" $((s_WIDTH - 59)) $((s_HEIGHT - 22))
  gui_until 10 gui_not_shown '^GeschossVerwaltung$' || gui_fail "the storey management stays open"
}

# gui_answer_box WHAT [KEY]: the program's message box (titled Tirk3d),
# failing with WHAT when none comes, answered with KEY (Return) and gone.
gui_answer_box() {
  local box
  box=$(gui_wait_window '^Tirk3d$') || gui_fail "$1"
  xdotool windowfocus --sync "$box" 2>/dev/null; gui_settle
  gui_key "${2:-Return}"
  gui_until 10 gui_not_shown '^Tirk3d$' || gui_fail "the box stays open"
}

# GTK's file chooser now and then lets a Return typed right after the name
# go by: while the dialog is still there, Return once more into it.
gui_dialog_return_again() {
  local w
  w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1)
  [ -n "$w" ] || return 0
  echo "   the dialog is still open: Return again"
  xdotool windowfocus --sync "$w" 2>/dev/null; gui_settle; gui_key Return
}

# Datei > Beenden of a drawing with nothing to save, tried again while the
# program runs; sets gui_rc.
gui_quit() {
  for _ in 1 2 3; do
    xdotool windowfocus --sync "$gui_win" 2>/dev/null
    xdotool key alt+d; gui_settle; xdotool key b
    gui_until 5 gui_ended && break
    xdotool key Escape; gui_settle
  done
  gui_wait_exit 20
}

# gui_wait_until SECONDS COMMAND...: runs the command five times a second
# until it succeeds; false when the time is up.
gui_wait_until() {
  local bound; bound=$(gui_bound "$1")
  local end=$((SECONDS + bound)); shift
  until "$@"; do
    [ "$SECONDS" -ge "$end" ] && { gui_gave_up "$bound" "$@"; return 1; }
    sleep 0.2
  done
}

# gui_open_menu LETTER: opens the main window's menu of that letter (Alt +
# letter) and waits until it shows: the screen differs from before.
gui_open_menu() {
  gui_menu_shot="$OUT/menu-$$.png" gui_menu_letter=$1
  "$PROBE" save "$gui_menu_shot" || return 1
  gui_give_until 10 gui_menu_key gui_screen_differs_from "$gui_menu_shot"
  local rc=$?
  rm -f "$gui_menu_shot"
  gui_settle
  return $rc
}
gui_menu_key() { xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_key "alt+$gui_menu_letter"; }
gui_screen_differs_from() {
  local n; n=$("$PROBE" diff "$1" 0 0 100000 100000) || return 1
  [ "$n" -gt 0 ]
}

# The left tool bar shows the construction menu (its twelfth button, the
# orange sphere of the render menu, is there) or the render menu (six
# buttons: that place is empty).
gui_left_bar_shows() {
  local n
  n=$("$PROBE" count $((gui_x + 12)) $((gui_y + 598)) 20 20 D4D0C8) || return 1
  case "$1" in
    construction) [ "$n" -gt 100 ] ;;
    render) [ "$n" -eq 0 ] ;;
  esac
}

# The render menu: a click on the orange sphere at the foot of the left bar,
# waited for until the left bar shows it. Needs gui_geometry.
gui_render_menu() {
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
  gui_click_render_sphere
  gui_wait_until 10 gui_left_bar_shows render || gui_fail "the render menu does not come"
}

# The render menu (the orange sphere at the foot of the left bar) and back
# to the construction menu through the render menu's last button ("3D-Menu"),
# each switch waited for on the screen. Needs gui_geometry.
gui_render_menu_and_back() {
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
  gui_give_until 10 gui_click_render_sphere gui_left_bar_shows render || gui_fail "the render menu does not come"
  gui_give_until 10 gui_click_3d_menu gui_left_bar_shows construction || gui_fail "the construction menu does not come back"
}
gui_click_render_sphere() { gui_click 22 $((80 + 48 * 11)); }
gui_click_3d_menu() { gui_click 22 $((80 + 48 * 5)); }

# The view's rectangle of gui_view_pixels, as arguments of screen_probe.
gui_view_rect() { echo $((gui_x + 50)) $((gui_y + 52)) $((gui_w - 60)) $((gui_h - 132)); }
# The rendering view's pixels that are not its black background, the mouse
# moved out of the window; gui_shows_the_house: more than 1000 of them (the
# count kept in shown).
gui_rendered_pixels() {
  gui_move $((gui_w + 50)) $((gui_h + 50))
  "$PROBE" count $(gui_view_rect) 000000
}
gui_shows_the_house() { shown=$(gui_rendered_pixels); [ "$shown" -gt 1000 ]; }
# gui_render_display: Ansicht: Rendern by keys, waited for until the
# real-time picture shows the house.
gui_render_display() {
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
  gui_key alt+a; gui_key r
  gui_until 20 gui_shows_the_house || gui_fail "the real-time picture is empty"
}

# The sample house copied into the folder Projekte of the test's home, which
# becomes the working folder (work: its path), where the printer "In Datei
# drucken" writes its Ausgabe.pdf or Ausgabe.ps.
gui_house_in_projects() {
  work="$gui_home/Projekte"
  mkdir -p "$work"
  cd "$work" || gui_fail "no folder $work"
  cp "$(dirname "$0")/../../samples/haus.3d" "$work/haus.3d"
}
# In the printer dialog $1 (771 x 516): the list's only row, the printer
# "In Datei drucken"; with $2 = postscript the round button "Postscript" of
# the output format; then the button "Drucken".
gui_print_into_file_in() {
  xdotool windowfocus --sync "$1" 2>/dev/null
  xdotool mousemove --window "$1" 100 86 click 1; gui_settle
  if [ "${2:-}" = postscript ]; then xdotool mousemove --window "$1" 611 296 click 1; gui_settle; fi
  xdotool mousemove --window "$1" 703 486 click 1; gui_settle
}
# Datei > Druckereinrichtung: the printer "In Datei drucken" chosen, the
# dialog waited for until it goes ($1 = postscript: in PostScript).
gui_choose_the_file_printer() {
  local dlg
  dlg=$(gui_file_menu_dialog e '^Drucken$') || gui_fail "no print dialog"
  gui_print_into_file_in "$dlg" "${1:-}"
  gui_until 10 gui_not_shown '^Drucken$' || gui_fail "the print dialog stays open"
}
# In the render menu: Export > Drucken, F1 over the view's middle.
gui_print_the_render_view() {
  gui_left 5; gui_bottom 3
  gui_move $((gui_w / 2)) $((gui_h / 2)); gui_key F1
}
# A printed page's grey raster $1 (PGM, comment lines allowed) shows the lit
# house on the view's background: more than 1 % of its pixels inked, more
# than 0.5 % lit (neither black nor paper white). page_w, page_h: its size.
gui_page_shows_the_house() {
  local page
  page=$(/usr/bin/python3 -c '
import sys
d = open(sys.argv[1], "rb").read()
# PGM: magic, width, height, maxval (Ghostscript puts a comment line
# between them), then the pixels.
head, at = [], 0
while len(head) < 4:
    line_end = d.index(b"\n", at)
    line = d[at:line_end]
    at = line_end + 1
    if not line.startswith(b"#"):
        head += line.split()
w, h, px = int(head[1]), int(head[2]), d[at:]
print(w, h, sum(1 for v in px if v < 240), sum(1 for v in px if 24 < v < 240))' "$1") ||
    gui_fail "the printed page cannot be read"
  echo "   page width, height, inked and lit pixels: $page"
  set -- $page
  page_w=$1 page_h=$2
  [ "$3" -gt $(($1 * $2 / 100)) ] || gui_fail "the printed page is blank ($3 of $(($1 * $2)) pixels inked)"
  [ "$4" -gt $(($1 * $2 / 200)) ] || gui_fail "the printed page does not show the rendered house ($4 of $(($1 * $2)) pixels lit)"
}

# The mouse leaves the window and the screen is waited for until it stays
# as it is (the cross-hair is gone, the last paint done).
gui_screen_settles() {
  gui_move $((gui_w + 50)) $((gui_h + 50))
  local shot="$OUT/settle-$$.png"
  "$PROBE" save "$shot" || return 1
  gui_wait_until 10 gui_same_as_shot "$shot"
  local rc=$?
  rm -f "$shot"
  return $rc
}
# The screen is waited for until it stays as it is, the mouse left where it
# is (a command started from a bar has drawn its prompt).
gui_screen_holds() {
  local shot="$OUT/holds-$$.png"
  gui_settle
  "$PROBE" save "$shot" || return 1
  gui_wait_until 10 gui_same_as_shot "$shot"
  local rc=$?
  rm -f "$shot"
  return $rc
}
gui_same_as_shot() {
  local n; n=$("$PROBE" diff "$1" 0 0 100000 100000) || return 1
  [ "$n" -eq 0 ] && return 0
  "$PROBE" save "$1"; return 1
}

# gui_keep_view NAME: the drawing view as it is now, kept to compare with
# later (gui_view_differs NAME prints how many of its pixels differ then,
# also in a later run of the program in the same window). Needs gui_geometry.
# The kept pictures carry the script's name: GUI tests run side by side in
# one output folder.
gui_view_file() { echo "$OUT/view-$(basename "$0" .sh)-$1.png"; }
gui_keep_view() {
  gui_screen_settles || gui_fail "the screen does not settle"
  "$PROBE" save "$(gui_view_file "$1")" || gui_fail "no screenshot"
}
gui_view_differs() {
  gui_screen_settles || gui_fail "the screen does not settle"
  "$PROBE" diff "$(gui_view_file "$1")" $(gui_view_rect)
}
# gui_view_differs_from NAME OP N: whether the count of pixels that differ
# from the view kept under NAME passes the test OP N (-gt, -lt); the count
# is left in $changed.
gui_view_differs_from() { changed=$(gui_view_differs "$1"); [ "$changed" "$2" "$3" ]; }

# gui_keys_with_the_main_window: the display's keyboard focus is on the
# main window, where the program put it (a display without a window manager
# hands it to no window when a dialog closes).
gui_keys_with_the_main_window() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$gui_win" ]; }

# Geschoss wählen (h in the view) with the first storey of its list picked
# and OK: that storey alone is shown.
gui_first_storey_alone() {
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
  gui_move 1100 750; gui_key h
  local dlg dlg_x dlg_y
  dlg=$(gui_wait_window '^Geschossauswahl$') || gui_fail "no storey selection"
  eval "$(xdotool getwindowgeometry --shell "$dlg" | sed 's/^X=/dlg_x=/; s/^Y=/dlg_y=/; /^SCREEN/d; /^WINDOW/d; /^WIDTH/d; /^HEIGHT/d')"
  # The list's first row, then OK.
  xdotool mousemove $((dlg_x + 70)) $((dlg_y + 64)) click 1; gui_settle
  xdotool mousemove $((dlg_x + 130)) $((dlg_y + 330)) click 1; gui_settle
  gui_until 10 gui_not_shown '^Geschossauswahl$' || gui_fail "the storey selection stays open"
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
}
# Löschen > Elemente, a pick at X Y, F1: the view, which must change from
# the one kept as "plan", is kept as "deleted".
gui_delete_picked_at() {
  gui_click 22 $((80 + 48 * 5))
  gui_click 70 $((gui_h - 22))
  gui_click "$1" "$2"
  gui_key F1
  gui_until 10 gui_view_differs_from plan -gt 500 || gui_fail "nothing was deleted"
  gui_keep_view deleted
}

# The top of the left tool bar's first button, below the menu and top bars,
# found by the bar's face colour d4d0c8 (window coordinates); its buttons
# are 48 high. Needs gui_geometry.
gui_left_bar_top() {
  local y c
  for y in $(seq 30 120); do
    c=$("$PROBE" pixel "$((gui_x + 24))" "$((gui_y + y))" | tr "A-F" "a-f")
    if [ "$c" = "d4d0c8" ]; then echo $((y - 1)); return 0; fi
  done
  return 1
}

# gui_section_defined X1 Y1 X2 Y2 X3 Y3: Bildschirmtransformationen on the
# left tool bar, the section button, the section line by its two points and
# a point behind it clicked (window coordinates), F1. Needs gui_geometry.
gui_section_defined() {
  local top
  top=$(gui_left_bar_top) || gui_fail "no left tool bar"
  gui_click 24 $((top + 24 + 48))
  gui_click $((52 + 2 * 48 + 24)) $((gui_h - 20))
  while [ $# -ge 2 ]; do
    gui_click "$1" "$2"
    shift 2
  done
  gui_key F1
}

# gui_place_text X Y TEXT: with the text input running, a click at X Y, TEXT
# typed into "Texteingabe" and OK, a click 20 pixels right of and below the
# first and F1; fails unless the text then appears in the view.
gui_click_text_place() { gui_click $gui_text_at; }
# The text command running: a click at ($1, $2) until "Texteingabe" comes,
# the text $3 typed into it (dlg: the dialog).
gui_text_dialog_at() {
  gui_text_at="$1 $2"
  gui_give_until 10 gui_click_text_place gui_window_shown '^Texteingabe$' || gui_fail "no text dialog"
  dlg=$(gui_wait_window '^Texteingabe$') || gui_fail "no text dialog"
  xdotool windowfocus --sync "$dlg" 2>/dev/null
  gui_type "$3"
}
gui_place_text() {
  local dlg
  gui_move $((gui_w + 50)) $((gui_h + 50))
  gui_keep_view before-text
  gui_text_dialog_at "$1" "$2" "$3"
  gui_key alt+o
  gui_until 10 gui_not_shown '^Texteingabe$' || gui_fail "the text dialog stays open"
  gui_click $(($1 + 20)) $(($2 + 20))
  gui_key F1
  gui_move $((gui_w + 50)) $((gui_h + 50))
  gui_until 10 gui_view_differs_from before-text -gt 5 || gui_fail "the text does not appear ($changed pixels changed)"
}

# The render menu's film group in a 1280 x 1024 window. gui_bar X: a click
# into the parameter bar's row at X; gui_into WINDOW: the focus in that
# window; gui_bottom_button N: the bottom tool bar's button N (from 1; in
# the film group 1 Pfad Eingabe, 2 Pfad Neu, 3 Kamera Neu, 4 Film Berechnen).
gui_bar() { gui_click "$1" $((gui_h - 40)); }
gui_into() { xdotool windowfocus --sync "$1" 2>/dev/null; gui_settle; }
gui_bottom_button() {
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
  gui_click $((70 + 48 * ($1 - 1))) $((gui_h - 22))
}
# The render menu and its film group.
gui_film_group() {
  gui_render_menu
  gui_click 22 $((80 + 48 * 3))
}
# The film group's path input, "Pfad Eingabe".
gui_path_input() {
  gui_film_group
  gui_bottom_button 1
}
# gui_path_drawn POINT...: with the path input running, a camera path
# through the points ("x y" each, in the window), ended by F1.
gui_path_drawn() {
  local p
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
  for p in "$@"; do gui_click $p; done
  gui_key F1
}
# gui_film_picture FPS WIDTH HEIGHT: the path input's "Bild-Parameter ..."
# with the frames a second and a free picture size typed in; the sheet
# stays open, its window in sheet (gui_film_picture_ok closes it).
gui_film_picture() {
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
  gui_bar 698
  sheet=$(gui_wait_window "^Bild-Parameter$") || gui_fail "no film settings sheet"
  gui_into "$sheet"
  gui_click 1007 462; gui_key ctrl+a; gui_type "$1"; gui_key Tab
  gui_click 560 557                      # "Frei"
  gui_click 670 557; gui_key ctrl+a; gui_type "$2"; gui_key Tab
  gui_click 765 557; gui_key ctrl+a; gui_type "$3"; gui_key Tab
}
gui_film_picture_ok() {
  gui_click 1098 922                     # OK
  gui_until 10 gui_not_shown "^Bild-Parameter$" || gui_fail "the film settings sheet stays open"
}
# gui_film_file NAME: F1 ends Film Berechnen's input; the film's name typed
# into the AVI dialog. gui_film_compressor KEY...: in "Videokomprimierung"
# the keys, then Return.
gui_film_file() {
  local dlg
  gui_key F1
  dlg=$(gui_wait_window '^Auswahl neue AVI-Datei$') || gui_fail "no AVI file dialog"
  gui_into "$dlg"
  gui_key ctrl+a; gui_type "$(gui_dialog_name "$1")"; gui_key Return
  gui_until 4 gui_not_shown '^Auswahl neue AVI-Datei$' || gui_dialog_return_again '^Auswahl neue AVI-Datei$'
}
gui_film_compressor() {
  local dlg key
  dlg=$(gui_wait_window '^Videokomprimierung$') || gui_fail "no compressor choice"
  gui_into "$dlg"
  for key in "$@" Return; do gui_key "$key"; done
  gui_until 10 gui_not_shown '^Videokomprimierung$' || gui_fail "the compressor choice stays open"
}
# The camera preview's ($preview) pixels that are neither black (no
# picture) nor the grey of a frame not drawn; drawn when they are more than
# half the window.
gui_preview_colours() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$preview" 2>/dev/null)"
  "$PROBE" counts 000000,808080 $((X + 4)) $((Y + 4)) $((WIDTH - 8)) $((HEIGHT - 8))
}
gui_preview_drawn() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$preview" 2>/dev/null)"
  [ "$(gui_preview_colours)" -gt $((WIDTH * HEIGHT / 2)) ]
}

# gui_camera_preview_picked X Y: Kamera Neu (the bottom bar's third button)
# opens "Vorschau Kamera" ($preview); a click at X Y picks the path's camera
# there, and the preview draws its picture (the scene is built for it first).
gui_camera_preview_picked() {
  gui_bottom_button 3
  preview=$(gui_wait_window "^Vorschau Kamera$") || gui_fail "no camera preview"
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
  gui_click "$1" "$2"
  gui_until 60 gui_preview_drawn ||
    gui_fail "the preview shows no picture of the picked camera ($(gui_preview_colours) pixels in colour)"
}

# gui_point_file_named FILE "X Y"...: the clicks into Massenberechnung's bar
# that open its "Datei:" dialog, FILE typed in. On a busy machine the bar
# can come after the screen settled, so that the clicks hit nothing: they
# are given again, three times at the most, while no dialog came.
gui_point_file_named() {
  local file=$1 dlg="" attempt p
  shift
  for attempt in 1 2 3; do
    for p in "$@"; do gui_click $p; done
    if gui_until 10 gui_window_shown '^Speichern PKT-Datei$' 2>/dev/null; then
      dlg=$(gui_wait_window '^Speichern PKT-Datei$') && break
    fi
    echo "   no file dialog yet (attempt $attempt): the bar's clicks again"
  done
  [ -n "$dlg" ] || gui_fail "no file dialog"
  xdotool windowfocus --sync "$dlg" 2>/dev/null
  gui_key ctrl+a; gui_type "$(gui_dialog_name "$file")"; gui_key Return
  gui_until 4 gui_not_shown '^Speichern PKT-Datei$' || gui_dialog_return_again '^Speichern PKT-Datei$'
  gui_until 10 gui_not_shown '^Speichern PKT-Datei$' || gui_fail "the file dialog stays open"
}
# gui_point_file_confirmed STEM: the program's confirmation of the saved
# point file answered with Return, then the file STEM.* waited for (the file
# is written after the confirmation; a name with "~" is the save's
# temporary file, not yet renamed into place); its name in saved.
gui_point_file_written() { ls "$gui_point_stem".* 2>/dev/null | grep -qv '~'; }
gui_point_file_confirmed() {
  local box
  gui_point_stem=$1
  box=$(gui_wait_window '^Tirk3d$') ||
    gui_fail "no confirmation (windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
  gui_settle; xdotool windowfocus --sync "$box" 2>/dev/null; gui_key Return
  gui_wait_until 20 gui_point_file_written || gui_fail "no point file in the chosen folder"
  saved=$(ls "$gui_point_stem".* 2>/dev/null | grep -v '~' | head -n 1)
}

# gui_shot NAME: the screen kept as NAME.png in $TIRK_GUI_SHOTS, when it is set.
gui_shot() { [ -n "${TIRK_GUI_SHOTS:-}" ] && "$PROBE" save "$TIRK_GUI_SHOTS/$1.png"; return 0; }
# The wall input: the left tool bar's input group, its wall button.
gui_wall_input() {
  gui_click 22 80
  gui_click 166 $((gui_h - 22))
}
# gui_wall_faces: in the window's column $gui_faces_x, rows 280 to 340, the
# first and the last row with a drawn (not white) pixel.
gui_wall_faces() {
  local y rects=() n=280 first="" last="" v
  for y in $(seq 280 340); do rects+=("$((gui_x + gui_faces_x))" "$((gui_y + y))" 1 1); done
  for v in $("$PROBE" counts FFFFFF "${rects[@]}"); do
    if [ "$v" -gt 0 ]; then [ -n "$first" ] || first=$n; last=$n; fi
    n=$((n + 1))
  done
  echo "$first $last"
}
# gui_thicken_wall X "MX MY": with the wall command's thickness mode
# running, 0,6 typed into the bar's thickness, a pick on the wall at (X,
# 300) and F1, the mouse parked at (MX, MY) to look; waits until the wall's
# faces in the column X change. The rows of its faces before and after:
# top0 bottom0, top1 bottom1.
gui_thicken_wall() {
  local thin thick
  gui_faces_x=$1
  gui_move $2
  thin=$(gui_wall_faces)
  gui_click 590 $((gui_h - 40)); gui_key ctrl+a; gui_type "0,6"; gui_key Return
  gui_click "$1" 300
  gui_key F1
  gui_move $2
  gui_wait_change 10 "$thin" gui_wall_faces || gui_fail "the wall did not change"
  thick=$(gui_wall_faces)
  gui_shot thick
  echo "rows of the first wall's faces: before $thin, after $thick"
  read -r top0 bottom0 <<<"$thin"; read -r top1 bottom1 <<<"$thick"
}

# gui_start_povray [WORD]: Export (the render menu's fifth button), then
# POV-Ray (the bottom bar's first), each click given again until the
# command's bar shows (its prompt and parameters right of the bottom tool
# bar's buttons and above them); Export starts its first command already,
# the button starts it anew. WORD (" again") ends the failure messages.
# Needs gui_geometry and the render menu.
gui_start_povray() {
  gui_povray_shot="$OUT/povray-bar-$$.png"
  gui_screen_holds
  "$PROBE" save "$gui_povray_shot" || gui_fail "no screenshot"
  gui_give_until 10 gui_click_export gui_povray_bar_shown || gui_fail "the Export bar does not come${1:-}"
  gui_give_until 10 gui_click_povray gui_povray_bar_shown || gui_fail "the ray-tracing command does not start${1:-}"
  rm -f "$gui_povray_shot"
}
gui_povray_bar_shown() {
  local n
  n=$("$PROBE" diff "$gui_povray_shot" $((gui_x + 540)) $((gui_y + gui_h - 78)) $((gui_w - 560)) 70) || return 1
  [ "$n" -gt 1000 ]
}
gui_click_export() { xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_click 22 $((80 + 48 * 4)); }
gui_click_povray() { xdotool windowfocus --sync "$gui_win" 2>/dev/null; gui_click 70 $((gui_h - 22)); }

# gui_names_dialog: Transformation > Namen > Namen ... by keys, its window
# (in $gui_dialog) focused.
gui_names_dialog() {
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
  gui_key alt+t n n
  gui_dialog=$(gui_wait_window "Benannte Ansichten") || gui_fail "no dialog of the named views"
  xdotool windowfocus --sync "$gui_dialog" 2>/dev/null; gui_settle
}
# gui_named_view_recalled NAME KEPT: NAME typed into the named views'
# dialog and Aktivieren (Return): the dialog closes and the view kept as
# KEPT comes back.
gui_named_view_recalled() {
  gui_names_dialog
  gui_type "$1"
  gui_key Return
  gui_until 10 gui_not_shown "Benannte Ansichten" || gui_fail "the dialog stays open after Aktivieren"
  gui_until 30 gui_view_differs_from "$2" -lt 50 || gui_fail "the view named $1 does not come back ($changed pixels differ)"
}
# gui_front_view KEPT MORE: Transformation > Vorne by keys; the view then
# differs from the one kept as KEPT in more than MORE pixels.
gui_front_view() {
  xdotool windowfocus --sync "$gui_win" 2>/dev/null
  gui_key alt+t v
  gui_until 30 gui_view_differs_from "$1" -gt "$2" || gui_fail "the front looks like the view kept as $1"
}
# gui_zoom_onto_the_house: the top bar's "Fenster" zoom, its window of 300 x
# 300 pixels round the view's middle; the view, kept as "whole" before,
# shows the house larger.
gui_zoom_onto_the_house() {
  gui_keep_view whole
  gui_zoom_window $((gui_w / 2 - 150)) $((gui_h / 2 - 150)) $((gui_w / 2 + 150)) $((gui_h / 2 + 150))
  gui_until 10 gui_view_differs_from whole -gt 2000 || gui_fail "the zoom does not show the house larger"
}
# gui_rename_dialog: Umbenennen (Alt+U) of the entry selected in the focused
# dialog, its window (in $gui_rename) focused.
gui_rename_dialog() {
  gui_key alt+u
  gui_rename=$(gui_wait_window "^Umbenennen$") || gui_fail "no rename dialog"
  xdotool windowfocus --sync "$gui_rename" 2>/dev/null; gui_settle
}

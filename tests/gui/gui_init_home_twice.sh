#!/bin/bash
# gui_init_home called twice by one script: both calls give the one home
# made in the test's own temporary folder, and gui_cleanup removes it; the
# next call after that makes a fresh one there again.
set -u
. "$(dirname "$0")/gui_lib.sh"
fail() { echo "FAILED: $*"; exit 1; }
base=${TMPDIR:-/tmp}
case "$base" in /*) ;; *) fail "TMPDIR is not absolute: $base" ;; esac
gui_init_home
first=$gui_home
[ "$(dirname "$first")" = "$base" ] || fail "the home $first is not in $base"
gui_init_home
[ "$gui_home" = "$first" ] || fail "a second call made another home: $gui_home"
[ "$HOME" = "$first" ] && [ "$TMPDIR" = "$first" ] && [ "$XDG_CONFIG_HOME" = "$first/.config" ] ||
  fail "the second call's environment: HOME=$HOME TMPDIR=$TMPDIR XDG_CONFIG_HOME=$XDG_CONFIG_HOME"
[ -z "$(ls -A "$first")" ] || fail "the home holds $(ls -A "$first")"
gui_cleanup
[ ! -e "$first" ] || fail "gui_cleanup left $first"
TMPDIR=$base
gui_init_home
[ "$(dirname "$gui_home")" = "$base" ] && [ -d "$gui_home" ] || fail "no fresh home after the cleanup: $gui_home"
gui_cleanup
echo "gui_init_home twice: one home, removed"

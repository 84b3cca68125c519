#!/usr/bin/env bash
# The build installed into a fresh prefix as a user installs it: the program,
# the engine and the clipping library, and the data folder with the help
# book the build wrote and the tutorial. The installed program, started
# without TIRK_DATA_DIR, finds its engine and its data folder beside its own
# folder and starts as it does in the build tree (its font and line types
# loaded, no error box), then ends by Datei > Beenden.
set -u
build="$1"; PROBE="$2"
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d) || exit 1
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1 || { cat "$prefix/install.log"; echo "the install failed"; exit 1; }
for f in bin/tirk3d lib/libvexa.so lib/libvovu2d01a.so share/tirk3d/Vovu2d.fnt share/tirk3d/VOVU2D.LTP share/tirk3d/Tirk3d.ini \
    share/tirk3d/help/Tirk3d.hhp share/tirk3d/help/Tirk3d.html share/tirk3d/help/Dodeveda3v.html; do
  [ -f "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
# The engine the installed program loads is the installed one.
engine=$(ldd "$prefix/bin/tirk3d" | sed -n 's/^\s*libvexa\.so => \([^ ]*\) .*/\1/p')
[ "$(realpath "$engine")" = "$(realpath "$prefix/lib/libvexa.so")" ] || { echo "the installed program loads the engine from '$engine'"; exit 1; }
unset TIRK_DATA_DIR
"$here/program_starts_and_ends.sh" "$prefix/bin/tirk3d" "$PROBE"

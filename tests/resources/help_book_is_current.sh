#!/bin/sh
# The help book the build wrote into the data folder is what make_help.py
# writes from the program's menus, bars and texts today, with the tutorial
# beside it and no page of an earlier book: a source changed without the
# book written anew fails here, naming the page.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
book="$TIRK_DATA_DIR/help"
[ -f "$book/Tirk3d.hhp" ] || { echo "no help book in $book (the target tirk_help_book writes it)"; exit 1; }
out=$(mktemp -d "${TMPDIR:-/tmp}/help_book.XXXXXX")
trap 'rm -rf "$out"' EXIT
python3 "$root/resources/help/make_help.py" "$root" "$out" >/dev/null
cp "$root/resources/help/Dodeveda3v.html" "$out"
status=0
for page in "$out"/*; do
  name=$(basename "$page")
  if ! cmp -s "$page" "$book/$name"; then
    echo "$book/$name differs from what make_help.py writes:"
    diff -u "$book/$name" "$page" | head -20 || true
    status=1
  fi
done
for page in "$book"/*; do
  name=$(basename "$page")
  [ -e "$out/$name" ] || { echo "$book/$name is not a page of the book"; status=1; }
done
exit $status

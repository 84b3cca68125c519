#!/bin/sh
# The help book kept in the tree is what make_help.py writes from the
# program's menus, bars and texts today: a menu entry or bar row added
# without writing the book anew fails here, naming the page.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mktemp -d "${TMPDIR:-/tmp}/help_book.XXXXXX")
trap 'rm -rf "$out"' EXIT
python3 "$root/resources/help/make_help.py" "$root" "$out" >/dev/null
status=0
for page in "$out"/*; do
  name=$(basename "$page")
  if ! cmp -s "$page" "$root/resources/help/$name"; then
    echo "resources/help/$name differs from what make_help.py writes:"
    diff -u "$root/resources/help/$name" "$page" | head -20 || true
    status=1
  fi
done
exit $status

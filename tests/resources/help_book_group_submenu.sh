#!/bin/sh
# A command that has a row of its own in a menu and is also one of a group
# whose submenu the menus show gets its page in the group's submenu: a
# copy of the menus with "Ansicht definieren" (1211) put straight into
# "Bearbeiten" must still give its page under "Bildschirmtransformationen".
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/help_group.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/root" "$work/root/resources" "$work/book"
for entry in "$root"/*; do
  [ "$(basename "$entry")" = resources ] || ln -s "$entry" "$work/root/"
done
for entry in "$root"/resources/*; do
  [ "$(basename "$entry")" = menus.txt ] || ln -s "$entry" "$work/root/resources/"
done
grep -q '^plan   1 Item      1564  E&infügen$' "$root/resources/menus.txt"
sed 's/^plan   1 Item      1564  E&infügen$/&\nplan   1 Item      1211  &Ansicht/' \
  "$root/resources/menus.txt" >"$work/root/resources/menus.txt"
python3 "$root/resources/help/make_help.py" "$work/root" "$work/book" >/dev/null
status=0
grep -q 'href="t10010.html"' "$work/book/t10000.html" ||
  { echo "the group's page t10000.html does not list t10010.html"; status=1; }
if grep -q 'href="t10010.html"' "$work/book/bearbeiten.html"; then
  echo "bearbeiten.html lists t10010.html, which belongs in the group's submenu"
  status=1
fi
exit $status

#!/bin/bash
# own_display ends with its command's exit code, and nothing it started keeps
# the command's output open, even when the display server does not end when
# told: a stand-in server that ignores the request to end.
set -u
fail() { echo "FAILED: $*"; exit 1; }
own_display="$1"
work=$(mktemp -d) || fail "no folder"
# Whatever happens, the stand-in goes with the test.
trap '[ -s "$work/server" ] && kill -KILL "$(cat "$work/server")" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/bin"
cat > "$work/bin/Xvfb" <<SERVER
#!/bin/bash
trap '' TERM
echo \$\$ > "$work/server"
readlink /proc/self/fd/1 > "$work/server-output"
echo 77 >&3
exec 3>&-
while :; do sleep 1; done
SERVER
chmod +x "$work/bin/Xvfb"
start=$(date +%s)
PATH="$work/bin:$PATH" timeout 60 "$own_display" sh -c 'echo "display $DISPLAY"; exit 3' > "$work/output"
rc=$?
took=$(( $(date +%s) - start ))
[ "$rc" -eq 3 ] || fail "exit code $rc (124: own_display did not end within 60 s)"
[ "$(cat "$work/output")" = "display :77" ] || fail "the output: $(cat "$work/output")"
[ "$took" -lt 30 ] || fail "own_display took $took s"
! kill -0 "$(cat "$work/server")" 2>/dev/null || fail "the server still runs"
[ "$(cat "$work/server-output")" != "$(readlink -f "$work/output")" ] || fail "the server kept the command's output"
echo "own_display: the command's exit code, after $took s"

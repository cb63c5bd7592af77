#!/usr/bin/env bash
# Runs a command on a desktop of its own: a virtual X display with a window
# manager, the way a user's session runs Kurvix and a shown office. Qt draws
# on that display (xcb), so the program owns a real X clipboard.
# Usage: on_desktop.sh command [arguments...]
set -uo pipefail
for tool in Xvfb openbox xprop; do
    command -v "$tool" >/dev/null || { echo "on_desktop.sh: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d)
server='' wm=''
trap 'kill $wm $server 2>/dev/null; wait $wm $server 2>/dev/null; rm -rf "$work"' EXIT

# The server picks a free display itself and writes its number to fd 3.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -auth /dev/null >"$work/xvfb.log" 2>&1 &
server=$!
exec 3>&-
for _ in $(seq 200); do [[ -s $work/display ]] && break; sleep 0.02; done
[[ -s $work/display ]] || { echo "on_desktop.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

openbox --sm-disable >"$work/wm.log" 2>&1 &
wm=$!
# The window manager is up once it names itself on the root window.
for _ in $(seq 250); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.02
done

export QT_QPA_PLATFORM=xcb
"$@"

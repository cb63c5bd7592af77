#!/usr/bin/env bash
# Uninstall on a desktop where its question can be shown: it waits for the
# answer, and No ends it with exit code 0 and nothing removed. Run through
# scripts/on_desktop.sh. Exit 77 (skipped) without xdotool.
set -u
uninstall=$1
command -v xdotool >/dev/null || { echo "SKIPPED: xdotool is missing"; exit 77; }
pid=""
work=$(mktemp -d)
trap 'kill $pid 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/program"
cp "$uninstall" "$work/program/Uninstall"
touch "$work/program/help.htm"
before=$(cd "$work" && find . | sort)
HOME="$work/home" "$work/program/Uninstall" 2>"$work/stderr" &
pid=$!
window=$(xdotool search --sync --onlyvisible --name "Удаление Kurvix" 2>/dev/null | head -n1)
[[ -n $window ]] || { echo "the question was not shown"; exit 1; }
kill -0 $pid 2>/dev/null || { echo "Uninstall did not wait for the answer"; exit 1; }
xdotool windowactivate --sync "$window" key --clearmodifiers Escape
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
wait $pid
status=$?
[[ $status -eq 0 ]] || { echo "No ended with $status"; cat "$work/stderr"; exit 1; }
after=$(cd "$work" && find . -path ./stderr -prune -o -print | sort)
[[ "$after" == "$before" ]] || { echo "something changed:"; diff <(echo "$before") <(echo "$after"); exit 1; }
echo "asked, answered No, nothing changed"

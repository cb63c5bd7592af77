#!/usr/bin/env bash
# The editor's window on X11 names the desktop entry's id as the class of its
# WM_CLASS, which the entry's StartupWMClass matches. Run on a desktop
# (scripts/on_desktop.sh). Usage: x11_window_class.sh KURVIX. Exit 77
# (skipped) where a tool is missing.
set -u
kurvix=$1
skip() { echo "SKIPPED: $*"; exit 77; }
for tool in xdotool xprop; do
    command -v "$tool" >/dev/null || skip "$tool is missing (scripts/packages installs it)"
done
work=$(mktemp -d)
editor=''
trap 'kill $editor 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
# A runtime folder of its own: the single-copy lock of another run stays apart.
mkdir -m 700 "$work/runtime" "$work/home"
HOME=$work/home XDG_RUNTIME_DIR=$work/runtime "$kurvix" >/dev/null 2>&1 &
editor=$!
window=''
for _ in $(seq 100); do
    window=$(xdotool search --pid "$editor" --name 'Kurvix 1.02' 2>/dev/null | head -n1)
    [[ -n $window ]] && break
    sleep 0.1
done
[[ -n $window ]] || { echo "FAILED: the editor's window did not show"; exit 1; }
class=$(xprop -id "$window" WM_CLASS)
[[ $class == *'"org.kurvix.Kurvix"' ]] || { echo "FAILED: $class"; exit 1; }
echo "$class"

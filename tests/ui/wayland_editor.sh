#!/usr/bin/env bash
# The editor on a Wayland desktop, natively: weston with its X11 backend on a
# virtual X display, Kurvix started with WAYLAND_DISPLAY and no DISPLAY, and
# the user's keys sent to weston's window on the outer display. Checks that the
# editor announces its title and the desktop entry's app id, that a click on
# the frame's maximise button does no harm, that points put on
# the Wayland clipboard paste into the grid with Ctrl+V (the name box has the
# focus at start-up), and that the graph window's copy offers the picture as
# image/png, the same picture --render draws from those points.
# Usage: wayland_editor.sh KURVIX. Exit 77 (skipped) where weston or a tool is
# missing. KURVIX_SHOT=FILE keeps a screenshot of the editor.
set -u
kurvix=$1
skip() { echo "SKIPPED: $*"; exit 77; }
fail() {
    echo "FAILED: $*"
    [[ -s ${work:-}/kurvix.err ]] && grep -v '^\[' "$work/kurvix.err" | tail -n 20
    exit 1
}

for tool in weston Xvfb xdotool wl-copy wl-paste compare identify; do
    command -v "$tool" >/dev/null || skip "$tool is missing (scripts/packages installs it)"
done
compgen -G '/usr/lib/*/libweston-*/x11-backend.so' >/dev/null || skip "weston has no X11 backend"

work=$(mktemp -d)
server='' compositor='' copier='' editor=''
cleanup() {
    for pid in $editor $copier $compositor $server; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $1 tenths of a second for the command after it to succeed.
within() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
logged() { grep -q -- "$1" "$work/kurvix.err" 2>/dev/null; }
count_logged() { grep -c -- "$1" "$work/kurvix.err" 2>/dev/null; }
# True once the event has been logged more than $2 times.
logged_over() { [[ $(count_logged "$1") -gt $2 ]]; }
# True once $2 has been logged after the $3rd time $1 was.
logged_after() {
    awk -v first="$1" -v then="$2" -v nth="$3" \
        '$0 ~ first && ++seen == nth { armed = 1; next } armed && $0 ~ then { found = 1; exit }
         END { exit !found }' "$work/kurvix.err" 2>/dev/null
}
# A frame the compositor has shown: a frame callback's answer.
frame_done='wl_callback@[0-9]*\.done'
# Checks that something does not happen lets the program run on this long.
RunsOnSeconds=0.5

# The outer X display, at a number the server picks.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -auth /dev/null >"$work/xvfb.log" 2>&1 &
server=$!
exec 3>&-
within 100 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"

# The compositor in a window of that display, on a runtime folder of its own.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=kurvix-test
weston --backend=x11-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" --no-config \
    --idle-time=0 --width=1024 --height=768 >"$work/weston.log" 2>&1 &
compositor=$!
within 100 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || fail "weston did not start: $(tail -n 5 "$work/weston.log")"
# The outer display's keys go to the window under its pointer: weston's.
xdotool mousemove 5 5

# Every Wayland client of the test runs without the X display (env, not a
# function, for the programs started in the background: $! is then theirs).
wayland() { env -u DISPLAY -u QT_QPA_PLATFORM "$@"; }

# Points on the clipboard, copied by another client as a user copies cells.
printf '0\t0\n1\t1\n2\t4\n3\t9\n' >"$work/points.tsv"
env -u DISPLAY -u QT_QPA_PLATFORM wl-copy --foreground <"$work/points.tsv" &
copier=$!
within 50 sh -c 'env -u DISPLAY wl-paste -l 2>/dev/null | grep -q text/plain' ||
    fail "wl-copy did not put the points on the clipboard"

mkdir "$work/home"
env -u DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=1 "$kurvix" \
    >"$work/kurvix.out" 2>"$work/kurvix.err" &
editor=$!
within 100 logged 'set_app_id' || fail "the editor did not show on Wayland"
logged 'xdg_toplevel@[0-9]*\.set_title("Kurvix 1.02 - Программа построения графиков кривых")' ||
    fail "the editor's title was not announced"
logged 'xdg_toplevel@[0-9]*\.set_app_id("org.kurvix.Kurvix")' ||
    fail "the app id is not the desktop entry's: $(grep -o 'set_app_id(.*)' "$work/kurvix.err")"
min=$(grep -o 'set_min_size([0-9, ]*)' "$work/kurvix.err" | head -n1 | tr -dc '0-9,')
max=$(grep -o 'set_max_size([0-9, ]*)' "$work/kurvix.err" | head -n1 | tr -dc '0-9,')
[[ -n $min && $min == "$max" ]] || fail "the editor's size is not fixed (least $min, greatest $max)"
within 100 logged 'wl_keyboard@[0-9]*\.enter' || fail "the editor did not get the keyboard"
within 100 logged "$frame_done" || fail "the editor drew no frame"
[[ -n ${KURVIX_SHOT:-} ]] && import -window root "$KURVIX_SHOT"

# A click on the maximise button of Qt's frame reaches nothing: the program
# goes on at its size. Where the frame lies follows from the pointer's place
# on the editor's surface, whose origin is the frame's corner.
xdotool mousemove 512 384
within 50 logged 'wl_pointer@[0-9]*\.enter' || fail "the pointer did not reach the editor"
read -r at_x at_y < <(grep -o 'wl_pointer@[0-9]*\.enter([^)]*)' "$work/kurvix.err" | tail -n1 |
    sed 's/.*, \([0-9]*\)\.[0-9]*, \([0-9]*\)\.[0-9]*)$/\1 \2/')
frame_width=$(grep -o 'set_window_geometry(0, 0, [0-9]*' "$work/kurvix.err" | head -n1 | grep -o '[0-9]*$')
[[ -n $at_x && -n $frame_width ]] || fail "the editor's frame was not found"
# The pointer leaves the editor first, so that it enters again at the place
# clicked; weston takes the outer display's moves in its own time.
pointer_enter='wl_pointer@[0-9]*\.enter' pointer_leave='wl_pointer@[0-9]*\.leave'
pointer_on() { [[ $(count_logged "$pointer_enter") -gt $(count_logged "$pointer_leave") ]]; }
click() {
    local n
    if pointer_on; then
        n=$(count_logged "$pointer_leave")
        xdotool mousemove 5 5
        within 50 logged_over "$pointer_leave" "$n" || fail "the pointer did not leave the editor"
    fi
    n=$(count_logged "$pointer_enter")
    xdotool mousemove "$1" "$2"
    if [[ ${3:-} == outside ]]; then
        sleep "$RunsOnSeconds" # outside the window's input region nothing is logged
    else
        within 50 logged_over "$pointer_enter" "$n" || fail "the pointer did not reach the place"
    fi
    xdotool click 1
}
click $((512 - at_x + frame_width - 40)) $((384 - at_y + 15)) outside
sleep "$RunsOnSeconds"
! logged 'set_maximized' || fail "the frame's maximise button asked the compositor to maximise"
kill -0 "$editor" 2>/dev/null || fail "the program ended at a click on the maximise button"
# Back in the editor, on the menu bar's empty part: the name box has the focus again.
pressed=$(count_logged 'wl_pointer@[0-9]*\.button')
click $((512 - at_x + 450)) $((384 - at_y + 40))
within 50 logged_over 'wl_pointer@[0-9]*\.button' $((pressed + 1)) ||
    fail "the click on the menu bar did not reach the editor"

# Ctrl+V in the name box pastes the points; F5 plots them. Without points the
# plot opens nothing.
entered=$(count_logged 'wl_keyboard@[0-9]*\.enter')
xdotool key ctrl+v
xdotool key F5
within 100 logged 'set_title("Kurvix 1.02 - Графики кривых")' ||
    fail "no graph window: Ctrl+V did not fill the grid"
keyboard_moved() { [[ $(count_logged 'wl_keyboard@[0-9]*\.enter') -gt $entered ]]; }
within 100 keyboard_moved || fail "the graph window did not get the keyboard"
within 100 logged_after 'wl_keyboard@[0-9]*\.enter' "$frame_done" $((entered + 1)) ||
    fail "the graph window drew no frame"

# The fourth button, "Скопировать в буфер", from the first, which has the focus.
xdotool key Tab Tab Tab space
within 50 sh -c "env -u DISPLAY wl-paste -l 2>/dev/null | grep -qx image/png" ||
    fail "the copy offers no image/png"
wayland wl-paste -t image/png >"$work/copied.png" || fail "wl-paste could not read the picture"
size=$(identify -format '%wx%h' "$work/copied.png" 2>/dev/null)
[[ $size == 794x516 ]] || fail "the copied picture is ${size:-not a PNG}, not 794x516"

env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" "$kurvix" --render "$work/points.tsv" \
    "$work/rendered.png" || fail "--render failed"
differ=$(compare -metric AE "$work/copied.png" "$work/rendered.png" null: 2>&1)
[[ $differ == 0 ]] || fail "the copied picture differs from the rendered one in $differ pixels"
echo "the editor ran on Wayland: title, app id, the maximise button, paste and copy"

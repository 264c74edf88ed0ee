#!/usr/bin/env bash
# The programs on a user's desktop (Xvfb, no window manager, a known picture on
# the screen): each top-level window is a host window of its own with its size
# and caption, a saver fills the screen and starts from the picture that was
# there, and the launcher is active again when what it started ends.
# Usage: host_windows.sh <case> <build windows dir> <wm_close tool> [disk dir]; exit 77 = skipped.
# Screenshots go to $TAVIK_TEST_OUTPUT/host_windows (else the work directory).
set -u
. "$(dirname "$0")/xserver.sh"
case_name=$1
programs=$2
wm_close=$3
work=$(mktemp -d)
trap 'for p in $(jobs -p); do kill "$p" 2>/dev/null; done; kill "$xpid" 2>/dev/null; rm -rf "$work"' EXIT
shots="${TAVIK_TEST_OUTPUT:-$work}/host_windows"
mkdir -p "$shots"
export TAVIK_WINDIR="$work/windows"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
unset TAVIK_SCREEN TAVIK_BACKEND TAVIK_SNAPSHOT TAVIK_RUN_SECONDS TAVIK_DESKTOP TAVIK_DISPLAY_MODE
mkdir -p "$TAVIK_WINDIR"
cp "$programs"/* "$TAVIK_WINDIR"/

fail() { echo "FAILED: $*"; exit 1; }

# -noreset: the picture on the root window stays when its client goes.
start_x_server "$work" -noreset

# The user's desktop: a gradient with a block at the top left (pure red, the
# one colour whose red byte is 255) and a green disc at the bottom right.
picture() {
    convert -size 800x600 gradient:'#203060-#c0a040' -fill "$1" -draw 'rectangle 40,40 240,200' \
        -fill '#20ff20' -draw 'circle 600,450 680,450' -depth 8 "$2"
}
picture '#ff2020' "$work/desktop.png"
# The picture as the root window's background (display's status says nothing).
on_screen() {
    display -window root "$1" 2>/dev/null
    xwd -root -silent | convert xwd:- "$work/root.png"
    compare -metric AE "$1" "$work/root.png" null: >/dev/null 2>&1 || fail "cannot put $1 on the screen"
}

on_screen "$work/desktop.png"

shot() { xwd -root -silent | convert xwd:- "$shots/$case_name-$1.png" || fail "no screenshot"; echo "$shots/$case_name-$1.png"; }
# The colour of one pixel of a screenshot, as rrggbb.
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n1 | sed -E 's/.*#([0-9A-Fa-f]{6}).*/\1/' | tr A-F a-f; }
# Geometry "WxH+X+Y" of the host window with this exact title, empty when there is none.
geometry_of() {
    xwininfo -root -tree | awk -v t="\"$1\":" '$2 == t || index($0, t) { for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+/) { print $i; exit } }'
}
wait_for_window() {
    for _ in $(seq 100); do
        [ -n "$(geometry_of "$1")" ] && return 0
        sleep 0.1
    done
    fail "no host window \"$1\" appeared: $(xwininfo -root -tree | grep '"')"
}
wait_for_no_window() {
    for _ in $(seq 100); do
        [ -z "$(geometry_of "$1")" ] && return 0
        sleep 0.1
    done
    fail "the host window \"$1\" stayed"
}
focus_name() { xdotool getwindowfocus getwindowname 2>/dev/null; }
expect_focus() {
    for _ in $(seq 30); do
        [ "$(focus_name)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "the keyboard focus is on \"$(focus_name)\", not \"$1\""
}
# The launcher's dialog at the top of the stack, its caption drawn active (dark blue).
Dialog="Kestrine Screen Saver Demo Program"
Main="TAVIK for Windows"
expect_launcher_active() {
    expect_focus "$Dialog"
    sleep 0.5
    local g x y png c
    g=$(geometry_of "$Dialog")
    x=$(echo "$g" | sed -E 's/.*\+([0-9]+)\+([0-9]+)$/\1/')
    y=$(echo "$g" | sed -E 's/.*\+([0-9]+)\+([0-9]+)$/\2/')
    png=$(shot "$1")
    c=$(pixel "$png" $((x + 30)) $((y + 8)))
    [ "$c" = 000080 ] || fail "the launcher's caption is not drawn active (colour $c at $((x + 30)),$((y + 8)))"
}
start_launcher() {
    "$TAVIK_WINDIR/tavik.exe" >"$work/launcher.log" 2>&1 &
    launcher=$!
    wait_for_window "$Dialog"
    expect_focus "$Dialog"
}
# The centre of a launcher button, from its place in the dialog (dialog units at 8x16 per 4x8).
button() {
    local g x y
    g=$(geometry_of "$Dialog")
    x=$(echo "$g" | sed -E 's/.*\+([0-9]+)\+([0-9]+)$/\1/')
    y=$(echo "$g" | sed -E 's/.*\+([0-9]+)\+([0-9]+)$/\2/')
    echo "$((x + $1)) $((y + $2))"
}

case "$case_name" in
launcher)
    start_launcher
    for title in "$Dialog" "$Main"; do
        g=$(geometry_of "$title")
        [ -n "$g" ] || fail "no host window for \"$title\""
        [ "${g%%+*}" != 800x600 ] || fail "\"$title\" covers the screen"
        xprop -name "$title" WM_CLASS | grep -q '"tavik"' || fail "\"$title\" is not of the class tavik"
    done
    [ "$(geometry_of "$Main" | cut -d+ -f1)" = 640x480 ] || fail "the main window is not 640x480: $(geometry_of "$Main")"
    xprop -name "$Dialog" WM_TRANSIENT_FOR | grep -q "$(xdotool search --name "^$Main\$" | head -n1 | xargs printf '0x%x')" ||
        fail "the dialog is not transient for the main window"
    png=$(shot start)
    # Outside the windows the user's own desktop shows.
    [ "$(pixel "$png" 700 550)" = "$(pixel "$work/desktop.png" 700 550)" ] || fail "the desktop is not the user's"
    # ABOUT opens a box of its own above the dialog; the window manager's
    # close request closes it as its system menu's Close does.
    read -r bx by < <(button 412 345)
    xdotool mousemove "$bx" "$by" click 1
    wait_for_window "Tavik About"
    xprop -name "Tavik About" WM_TRANSIENT_FOR | grep -q "$(xdotool search --name "^$Dialog\$" | head -n1 | xargs printf '0x%x')" ||
        fail "the about box is not transient for the dialog"
    "$wm_close" "$(xdotool search --name '^Tavik About$' | head -n1)" || fail "cannot ask the about box to close"
    wait_for_no_window "Tavik About"
    expect_focus "$Dialog"
    # Put elsewhere as a window manager may, the dialog takes its clicks where it stands now.
    xdotool windowmove "$(xdotool search --name "^$Dialog\$" | head -n1)" 97 101
    sleep 0.5
    [ "$(geometry_of "$Dialog" | cut -d+ -f2-)" = 97+101 ] || fail "the dialog did not stay where it was put"
    # Where it stood before, the main window shows its own green again,
    png=$(shot moved)
    [ "$(pixel "$png" 70 80)" = 008000 ] || fail "the main window shows $(pixel "$png" 70 80) where the dialog was"
    # and a drag of its caption starts from there.
    xdotool mousemove 300 108 mousedown 1 mousemove 310 113 mousemove 320 118 mouseup 1
    sleep 0.5
    [ "$(geometry_of "$Dialog" | cut -d+ -f2-)" = 117+111 ] || fail "the dragged dialog is at $(geometry_of "$Dialog"), not 117+111"
    # TEST SCREEN SAVER runs Chaos in a full-screen host window.
    read -r bx by < <(button 402 65)
    xdotool mousemove "$bx" "$by" click 1
    wait_for_window "Quorvane Screen Saver.Chaos"
    [ "$(geometry_of "Quorvane Screen Saver.Chaos")" = 800x600+0+0 ] || fail "the saver does not fill the screen"
    expect_focus "Quorvane Screen Saver.Chaos"
    sleep 1.5
    shot saver >/dev/null
    xdotool mousemove 100 500
    sleep 0.3
    xdotool mousemove 150 520
    wait_for_no_window "Quorvane Screen Saver.Chaos"
    expect_launcher_active after-saver
    echo "the launcher's windows are its own; the saver filled the screen and the launcher is active again"
    ;;
setup)
    start_launcher
    read -r bx by < <(button 402 117)
    xdotool mousemove "$bx" "$by" click 1
    wait_for_window "Tavik Chaos"
    g=$(geometry_of "Tavik Chaos")
    [ "${g%%+*}" != 800x600 ] || fail "the settings dialog covers the screen"
    [ -n "$(geometry_of "$Dialog")" ] || fail "the launcher's dialog is gone while the settings run"
    expect_focus "Tavik Chaos"
    shot settings >/dev/null
    x=$(echo "$g" | sed -E 's/.*\+([0-9]+)\+([0-9]+)$/\1/')
    y=$(echo "$g" | sed -E 's/.*\+([0-9]+)\+([0-9]+)$/\2/')
    h=$(echo "$g" | sed -E 's/^[0-9]+x([0-9]+)\+.*/\1/')
    # Dragged by its caption, the dialog and its host window move along.
    xdotool mousemove $((x + 100)) $((y + 10)) mousedown 1
    for step in 1 2 3 4; do xdotool mousemove $((x + 100 + step * 25)) $((y + 10 + step * 20)); sleep 0.1; done
    xdotool mouseup 1
    sleep 0.5
    moved=$(geometry_of "Tavik Chaos")
    [ "$moved" = "${g%%+*}+$((x + 100))+$((y + 80))" ] || fail "the dragged dialog is at $moved, not 100,80 from $g"
    x=$((x + 100))
    y=$((y + 80))
    shot dragged >/dev/null
    # OK (the first of the four buttons along the bottom).
    xdotool mousemove $((x + 47)) $((y + h - 26)) click 1
    wait_for_no_window "Tavik Chaos"
    grep -qi 'Quorvane Screen Saver.Chaos' "$TAVIK_WINDIR"/* 2>/dev/null || fail "OK saved no settings"
    expect_launcher_active after-settings
    echo "the settings dialog was a window of its own; OK closed it and the launcher is active again"
    ;;
turmite)
    # True colour, threshold 0: the turmite walks over what was on the screen.
    TAVIK_DISPLAY_MODE=truecolour "$TAVIK_WINDIR/turmite.scr" s >"$work/saver.log" 2>&1 &
    wait_for_window "Quorvane Screen Saver.TURMITE"
    png=$(shot first)
    sleep 0.5
    later=$(shot later)
    # Away from its track (it starts at the centre) the picture is the user's.
    for at in "5 5" "5 590" "790 5" "790 590" "20 300" "100 100"; do
        read -r x y <<<"$at"
        [ "$(pixel "$png" "$x" "$y")" = "$(pixel "$work/desktop.png" "$x" "$y")" ] ||
            fail "the saver's first frame at $x,$y is not the picture on the screen"
    done
    [ "$(pixel "$later" 5 300)" = "$(pixel "$work/desktop.png" 5 300)" ] || fail "the left edge changed at once"
    changed=$(compare -metric AE "$work/desktop.png" "$later" null: 2>&1 | cut -d' ' -f1)
    [ "${changed%.*}" -gt 100 ] || fail "the turmite walked nowhere ($changed pixels changed)"
    echo "turmite.scr started from the picture on the screen ($changed pixels walked)"
    ;;
vyr)
    # Threshold 1 on red: only the pure red block passes (true colour, so the
    # picture is read as it is, not matched to the system palette).
    export TAVIK_DISPLAY_MODE=truecolour
    printf '[Quorvane Screen Saver.Sellwisp]\r\nSlide1=1\r\nRadio1=1\r\n' >"$TAVIK_WINDIR/fractal.ini"
    "$TAVIK_WINDIR/vyr.scr" s >"$work/saver.log" 2>&1 &
    saver=$!
    wait_for_window "Quorvane Screen Saver.Sellwisp"
    sleep 1.5
    png=$(shot block)
    kill "$saver"
    wait "$saver" 2>/dev/null
    wait_for_no_window "Quorvane Screen Saver.Sellwisp"
    # What stays is the block's figure in the morph's colours, on black: none
    # of the desktop's own colours is left.
    [ "$(pixel "$png" 700 590)" = 000000 ] || fail "the desktop was not thresholded away"
    lit=$(convert "$png" -colorspace Gray -threshold 1% -format '%[fx:mean]' info:)
    awk -v m="$lit" 'BEGIN { exit !(m > 0.001) }' || fail "no figure is left of the block (lit $lit)"
    # The same picture with a darker block: nothing passes, the screen stays black.
    picture '#f02020' "$work/dark.png"
    on_screen "$work/dark.png"
    "$TAVIK_WINDIR/vyr.scr" s >"$work/saver2.log" 2>&1 &
    wait_for_window "Quorvane Screen Saver.Sellwisp"
    sleep 1.5
    dark=$(shot dark)
    lit=$(convert "$dark" -colorspace Gray -threshold 1% -format '%[fx:mean]' info:)
    awk -v m="$lit" 'BEGIN { exit !(m == 0) }' || fail "a picture with nothing above the threshold did not turn black (lit $lit)"
    echo "vyr.scr started from the thresholded picture on the screen"
    ;;
password)
    # A saver with a password: a mouse move brings the prompt up above the
    # full-screen window, with the keys; the password ends the saver.
    printf '[Quorvane Screen Saver.Chaos]\r\nPassOn=1\r\nPass2=%s\r\n' \
        '$argon2id$v=19$m=65536,t=2,p=1$z1sELWymLSWyh+trA9L2Kg$Uhti6oEZdZyTI3MnsVt9y6sW/DhWzK2dkzMTSWPOhl4' \
        >"$TAVIK_WINDIR/fractal.ini"
    xdotool mousemove 50 50
    "$TAVIK_WINDIR/chaos.scr" s >"$work/saver.log" 2>&1 &
    saver=$!
    wait_for_window "Quorvane Screen Saver.Chaos"
    sleep 1
    xdotool mousemove 300 300
    sleep 0.3
    xdotool mousemove 320 320
    wait_for_window "Chaos Screen Saver"
    order=$(xwininfo -root -children | grep -E '"(Chaos Screen Saver|Quorvane Screen Saver.Chaos)"' | head -n1)
    echo "$order" | grep -q '"Chaos Screen Saver"' || fail "the password prompt is not above the saver: $order"
    expect_focus "Chaos Screen Saver"
    shot prompt >/dev/null
    xdotool type abc
    xdotool key Return
    wait_for_no_window "Quorvane Screen Saver.Chaos"
    wait "$saver"
    echo "the password prompt came up above the saver, and the password ended it"
    ;;
install)
    mkdir -p "$work/disk"
    cp "$4"/* "$work/disk"/ || fail "no distribution disk at $4"
    rm -rf "$TAVIK_WINDIR" && mkdir -p "$TAVIK_WINDIR"
    (cd "$work/disk" && exec ./install.exe) >"$work/install.log" 2>&1 &
    wait_for_window "Install"
    g=$(geometry_of "Kestrine Screen Saver Install Utility")
    [ "$g" = 800x600+0+0 ] || fail "the maximised window is not the work area: $g"
    box=$(geometry_of "Install")
    [ "${box%%+*}" != 800x600 ] || fail "the result box covers the screen"
    main=$(xdotool search --name "^Kestrine Screen Saver Install Utility\$" | head -n1 | xargs printf '0x%x')
    xprop -name "Install" WM_TRANSIENT_FOR | grep -q "$main" || fail "the result box is not transient for the window"
    # Above it: the stack lists the box before the window.
    order=$(xwininfo -root -children | grep -E '"(Install|Kestrine Screen Saver Install Utility)"' | head -n1)
    echo "$order" | grep -q '"Install"' || fail "the result box is not above the window: $order"
    expect_focus "Install"
    shot result >/dev/null
    xdotool key Return
    wait_for_no_window "Install"
    echo "install.exe's window is the work area and its result box a window above it"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
exit 0

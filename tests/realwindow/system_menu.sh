#!/usr/bin/env bash
# tavin.exe in a real window on an X server (Xvfb), worked with the mouse as
# a user would: the lower arrow of its scroll bar held down scrolls the
# readme line after line, and the system menu opened from its box closes the
# window with Close.
# Usage: system_menu.sh <tavin.exe> <t_readme.txt>; exit 77 = skipped (no X server).
set -u
program=$1
readme=$2
work=$(mktemp -d)
xpid=
trap 'kill "$xpid" 2>/dev/null; rm -rf "$work"' EXIT
export TAVIK_WINDIR="$work/windows" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
unset TAVIK_SCREEN TAVIK_BACKEND TAVIK_SNAPSHOT TAVIK_RUN_SECONDS TAVIK_MENU_DIR

fail() { echo "FAILED: $*"; exit 1; }

. "$(dirname "$0")/xserver.sh"
start_x_server "$work"

# A digest of what the screen shows where the system menu opens.
menu_area() { import -window root -crop 100x115+0+20 +repage -depth 8 txt:- 2>/dev/null | md5sum; }

# The lower edge of the scroll bar's thumb: the first black pixel below the
# upper arrow in a column near the bar's left side (the thumb is framed in black).
thumb_edge() {
    import -window root -crop "1x600+786+0" +repage -depth 8 txt:- 2>/dev/null |
        awk -F'[,:]' '/#000000/ && $2 > 54 && $2 < 580 { print $2; exit }'
}

mkdir -p "$work/cwd"
cp "$readme" "$work/cwd/t_readme.txt"
(cd "$work/cwd" && exec "$program") >"$work/out.log" 2>&1 &
pid=$!
sleep 3
kill -0 "$pid" 2>/dev/null || fail "tavin.exe ended: $(cat "$work/out.log")"

# The window is maximised: its bar runs down the right edge of the 800 x 600
# screen, its lower arrow ends at the bottom.
before=$(thumb_edge)
[ -n "$before" ] || fail "no scroll bar thumb at the right edge"
xdotool mousemove 792 592 mousedown 1
sleep 1.5
xdotool mouseup 1
sleep 0.5
after=$(thumb_edge)
[ -n "$after" ] || fail "the thumb is gone after holding the arrow"
# One line moves the thumb about 8 pixels; a held arrow goes on for many.
[ $((after - before)) -gt 60 ] || fail "holding the arrow moved the thumb from $before to $after only"

# The system menu box is the top left corner of the maximised window; its
# menu opens below it, and Close is its last item.
closed=$(menu_area)
xdotool mousemove 9 9 click 1
sleep 1
[ "$(menu_area)" != "$closed" ] || fail "no menu opened from the system menu box"
xdotool mousemove 40 127 click 1
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$pid" 2>/dev/null && fail "Close in the system menu did not end tavin.exe"
wait "$pid"
status=$?
[ "$status" = 0 ] || fail "tavin.exe ended with status $status"
echo "the held arrow moved the thumb from $before to $after; the system menu's Close ended tavin.exe"
exit 0

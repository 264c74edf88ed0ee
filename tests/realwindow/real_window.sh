#!/usr/bin/env bash
# Runs a program as a user would, in a real window on an X server (Xvfb), and
# checks what a user would see: a picture on the screen, the end on a mouse
# move, a settings dialog closed with Escape. Also the headless snapshot run.
# Usage: real_window.sh <case> <program> [args]; exit 77 = skipped (no X server).
set -u
case_name=$1
program=$2
work=$(mktemp -d)
trap 'kill "$xpid" 2>/dev/null; rm -rf "$work"' EXIT
export TAVIK_WINDIR="$work/windows"
# The installer mirrors its program group into the desktop's menu: keep that
# inside the test's own directory, never the user's.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
unset TAVIK_SCREEN TAVIK_BACKEND TAVIK_SNAPSHOT TAVIK_RUN_SECONDS

fail() { echo "FAILED: $*"; exit 1; }

# Mean brightness (0..1) of a PNG.
mean_of() { convert "$1" -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null; }

# Waits up to $2 seconds for process $1 to end; sets status to its exit status.
wait_for_exit() {
    local pid=$1 limit=$2 i=0
    while kill -0 "$pid" 2>/dev/null; do
        sleep 0.2
        i=$((i + 1))
        if [ "$i" -ge $((limit * 5)) ]; then
            kill "$pid" 2>/dev/null
            status=timeout
            return
        fi
    done
    wait "$pid"
    status=$?
}

if [ "$case_name" = headless-snapshot ]; then
    TAVIK_BACKEND=headless TAVIK_SCREEN=320x240 TAVIK_RUN_SECONDS=3 TAVIK_SNAPSHOT="$work/shot.png" \
        timeout 60 "$program" s || fail "headless run ended with status $?"
    [ -s "$work/shot.png" ] || fail "no snapshot written"
    m=$(mean_of "$work/shot.png")
    awk -v m="$m" 'BEGIN { exit !(m > 0.02) }' || fail "snapshot is black (mean $m)"
    echo "headless snapshot mean $m"
    exit 0
fi

. "$(dirname "$0")/xserver.sh"
start_x_server "$work"

case "$case_name" in
saver)
    "$program" s >"$work/out.log" 2>&1 &
    pid=$!
    sleep 4
    kill -0 "$pid" 2>/dev/null || fail "the saver ended before any input: $(cat "$work/out.log")"
    import -window root "$work/screen.png" || fail "no screenshot"
    m=$(mean_of "$work/screen.png")
    awk -v m="$m" 'BEGIN { exit !(m > 0.02) }' || fail "the screen is black (mean $m)"
    xdotool mousemove 10 10
    sleep 0.5
    xdotool mousemove 200 150
    wait_for_exit "$pid" 10
    [ "$status" = 0 ] || fail "the saver did not end with status 0 on a mouse move (status $status)"
    echo "saver drew (mean $m) and ended on a mouse move"
    ;;
settings)
    "$program" >"$work/out.log" 2>&1 &
    pid=$!
    sleep 3
    kill -0 "$pid" 2>/dev/null || fail "the settings dialog did not stay open: $(cat "$work/out.log")"
    import -window root "$work/screen.png" || fail "no screenshot"
    xdotool mousemove 400 300
    xdotool key Escape
    wait_for_exit "$pid" 10
    [ "$status" = 0 ] || fail "Escape did not close the settings dialog with status 0 (status $status)"
    echo "settings dialog closed with Escape"
    ;;
launcher)
    # The launcher from a Windows directory holding the built savers: TEST on
    # Depthweave starts the saver as a process of its own, a mouse move ends it,
    # and the launcher stays.
    mkdir -p "$TAVIK_WINDIR"
    cp "$(dirname "$program")"/*.scr "$(dirname "$program")"/*.dll "$program" "$TAVIK_WINDIR"/ 2>/dev/null
    "$TAVIK_WINDIR/$(basename "$program")" >"$work/out.log" 2>&1 &
    pid=$!
    sleep 3
    kill -0 "$pid" 2>/dev/null || fail "the launcher did not stay open: $(cat "$work/out.log")"
    # The pointer rests away from the screen's centre, as a user's would: the
    # saver must take where it is as no movement.
    xdotool mousemove 100 100
    sleep 0.5
    # The list has the focus: six steps down is Depthweave; four tabs reach TEST.
    for _ in 1 2 3 4 5 6; do xdotool key Down; done
    for _ in 1 2 3 4; do xdotool key Tab; done
    xdotool key space
    saver=""
    for _ in $(seq 25); do
        saver=$(pgrep -if "$TAVIK_WINDIR/vorn.scr s" | head -n1)
        [ -n "$saver" ] && break
        sleep 0.2
    done
    [ -n "$saver" ] || fail "TEST started no saver"
    sleep 3
    kill -0 "$saver" 2>/dev/null || fail "the saver ended before any input"
    xdotool mousemove 20 20
    sleep 0.5
    xdotool mousemove 300 200
    for _ in $(seq 50); do
        kill -0 "$saver" 2>/dev/null || break
        sleep 0.2
    done
    kill -0 "$saver" 2>/dev/null && fail "the saver did not end on a mouse move"
    kill -0 "$pid" 2>/dev/null || fail "the launcher ended with the saver"
    kill "$pid"
    wait "$pid" 2>/dev/null
    echo "the launcher started the saver, which ended on a mouse move"
    ;;
install)
    # install.exe run from a copy of the distribution disk ($3) paints its
    # window, fills the fresh Windows directory and reports; the launcher then
    # starts from the directory it filled.
    mkdir -p "$work/disk"
    cp "$3"/* "$work/disk"/ || fail "no distribution disk at $3"
    (cd "$work/disk" && exec ./install.exe) >"$work/out.log" 2>&1 &
    pid=$!
    for _ in $(seq 300); do
        [ -s "$TAVIK_WINDIR/t_readme.txt" ] && break
        kill -0 "$pid" 2>/dev/null || fail "install.exe ended: $(cat "$work/out.log")"
        sleep 0.2
    done
    [ -s "$TAVIK_WINDIR/t_readme.txt" ] || fail "the install did not reach its last file"
    sleep 2
    import -window root "$work/install.png" || fail "no screenshot"
    blue=$(convert "$work/install.png" -format '%[fx:mean.b]' info: 2>/dev/null)
    red=$(convert "$work/install.png" -format '%[fx:mean.r]' info: 2>/dev/null)
    awk -v b="$blue" -v r="$red" 'BEGIN { exit !(b > 0.5 && r < 0.4) }' ||
        fail "the install window is not the blue window (blue $blue, red $red)"
    xdotool key Return
    sleep 1
    kill -0 "$pid" 2>/dev/null || fail "install.exe ended with its result box"
    # The disk holds the programs as shipped (disk-stage beside it).
    for f in tavik.exe tavin.exe koru.scr korudll.dll; do
        cmp -s "$3/../disk-stage/$f" "$TAVIK_WINDIR/$f" || fail "$f was not installed as shipped"
    done
    # WinExec, and so the launcher starting a saver, needs the host's execute
    # bit on the programs that the install wrote.
    for f in tavik.exe tavin.exe koru.scr; do
        [ -x "$TAVIK_WINDIR/$f" ] || fail "the installed $f is not executable on the host"
    done
    "$TAVIK_WINDIR/tavik.exe" >"$work/launcher.log" 2>&1 &
    launcher=$!
    sleep 3
    pgrep -f "$TAVIK_WINDIR/tavik.exe" >/dev/null || fail "the installed launcher is not running: $(cat "$work/launcher.log")"
    import -window root "$work/launcher.png" || fail "no screenshot"
    cmp -s "$work/install.png" "$work/launcher.png" && fail "the launcher drew nothing"
    kill "$launcher" "$pid"
    wait "$launcher" 2>/dev/null
    wait "$pid" 2>/dev/null
    kill -0 "$launcher" 2>/dev/null && fail "the launcher did not end"
    kill -0 "$pid" 2>/dev/null && fail "install.exe did not end"
    echo "install.exe painted (blue $blue) and installed; the launcher ran from the Windows directory"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
exit 0

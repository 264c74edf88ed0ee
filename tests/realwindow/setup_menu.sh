#!/usr/bin/env bash
# install.exe and tavin.exe on an X server (Xvfb) with freedesktop menu
# directories of their own, driven as a user would: install from the disk,
# start Readme/Uninstall from its menu entry as the desktop starts it (gio
# launch, which honours Path=), install over a read-only file, install twice
# and into a second Windows directory, start each program a second time while
# it runs, and uninstall one Windows directory from its own menu entry.
# Usage: setup_menu.sh <disk directory>; exit 77 = skipped (no X server).
set -u
disk=$1
work=$(mktemp -d)
pids=()
xpid=
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; kill "$xpid" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
unset TAVIK_SCREEN TAVIK_BACKEND TAVIK_SNAPSHOT TAVIK_RUN_SECONDS TAVIK_MENU_DIR
first="$work/windows" second="$work/second windows"
apps="$XDG_DATA_HOME/applications"

fail() { echo "FAILED: $*"; exit 1; }

. "$(dirname "$0")/xserver.sh"
start_x_server "$work"

mkdir -p "$work/disk"
cp "$disk"/* "$work/disk"/ || fail "no distribution disk at $disk"

# Waits up to $2 seconds for the command in $1 to succeed.
wait_until() {
    local i=0
    until eval "$1"; do
        sleep 0.2
        i=$((i + 1))
        [ "$i" -ge $(($2 * 5)) ] && return 1
    done
    return 0
}

# The X window of a process, once it has one.
window_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1; }

# The visible window of process $1 whose title matches the pattern $2 (a
# message box's host window is titled with its caption).
window_named() { xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -n1; }

# Waits up to $3 seconds for process $1's message box titled $2, answers it
# with Enter and waits for it to go.
answer_box() {
    local pid=$1 title=$2 box
    wait_until '[ -n "$(window_named "$pid" "$title")" ]' "$3" || return 1
    box=$(window_named "$pid" "$title")
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key --window "$box" Return 2>/dev/null || xdotool key Return
    wait_until '[ -z "$(window_named "$pid" "$title")" ]' 10
}

# The newest process running this program file.
newest() { pgrep -nf "^$1( |$)"; }

# Runs install.exe from the disk into the Windows directory $1, answers its
# result box and leaves it running as the readme viewer; sets install_pid.
install_into() {
    local windir=$1 start
    start=$(date +%s)
    (cd "$work/disk" && TAVIK_WINDIR="$windir" exec ./install.exe) >>"$work/install.log" 2>&1 &
    install_pid=$!
    pids+=("$install_pid")
    # The readme is the last file it writes.
    wait_until '[ -s "$windir/t_readme.txt" ] && [ "$(stat -c %Y "$windir/t_readme.txt")" -ge "$start" ]' 60 ||
        fail "install.exe did not reach its last file in $windir: $(cat "$work/install.log")"
    # The result box: "Installation complete." (Install) or "Installation incomplete." (Error).
    answer_box "$install_pid" '^(Install|Error)$' 30 || fail "install.exe showed no result box: $(cat "$work/install.log")"
    kill -0 "$install_pid" 2>/dev/null || fail "install.exe ended with its result box"
}

# The menu entries whose Path= is the directory $1.
entries_of() { grep -lx "Path=$1" "$apps"/*.desktop 2>/dev/null; }

# The entry of Windows directory $1 named $2.
entry_named() { grep -lx "Name=$2" $(entries_of "$1" | tr '\n' ' ') /dev/null 2>/dev/null | head -n1; }

# Starts a menu entry as the desktop does, from a directory that is not the
# Windows directory.
launch() {
    if command -v gio >/dev/null; then
        (cd / && gio launch "$1") >>"$work/launch.log" 2>&1
    else
        # As a desktop does without gio: the entry's Exec in its Path.
        local dir exec
        dir=$(sed -n 's/^Path=//p' "$1")
        exec=$(sed -n 's/^Exec=//p' "$1")
        (cd "$dir" && eval "$exec") >>"$work/launch.log" 2>&1 &
    fi
}

# --- a clean install, then Readme/Uninstall from the menu ---
install_into "$first"
first_install=$install_pid
n=$(entries_of "$first" | wc -l)
[ "$n" = 2 ] || fail "a clean install gave $n menu entries with Path=$first: $(ls "$apps")"
tavin_entry=$(entry_named "$first" "Readme/Uninstall")
[ -n "$tavin_entry" ] || fail "no Readme/Uninstall entry"
launch "$tavin_entry"
wait_until 'newest "$first/tavin.exe" >/dev/null' 10 || fail "the menu entry started no tavin.exe: $(cat "$work/launch.log")"
tavin=$(newest "$first/tavin.exe")
pids+=("$tavin")
[ "$(readlink "/proc/$tavin/cwd")" = "$first" ] || fail "tavin.exe runs in $(readlink "/proc/$tavin/cwd"), not the Windows directory"
wait_until '[ -n "$(window_of "$tavin")" ]' 10 || fail "tavin.exe has no window"
sleep 2
# The readme is shown: white letters at the top left of the blue window, where
# no message box stands.
import -window root -crop 300x120+0+40 "$work/readme.png" || fail "no screenshot"
white=$(convert "$work/readme.png" -fill black +opaque white -fill white -opaque white -format '%[fx:mean]' info:)
awk -v w="$white" 'BEGIN { exit !(w > 0.01) }' || fail "tavin.exe shows no readme (white $white)"
echo "Readme/Uninstall from the menu ran in $first and showed the readme (white $white)"

# --- second starts while the first instances run ---
launch "$tavin_entry"
wait_until '[ "$(pgrep -cf "^$first/tavin.exe")" -ge 2 ]' 10 || fail "no second tavin.exe started"
tavin2=$(newest "$first/tavin.exe")
pids+=("$tavin2")
sleep 2
kill -0 "$tavin2" 2>/dev/null || fail "the second tavin.exe ended at once"
[ -n "$(window_of "$tavin2")" ] || fail "the second tavin.exe has no window"
kill "$tavin2" "$tavin"
(cd "$work/disk" && TAVIK_WINDIR="$first" exec ./install.exe) >>"$work/install2.log" 2>&1 &
install2=$!
pids+=("$install2")
sleep 3
kill -0 "$install2" 2>/dev/null || fail "the second install.exe ended at once: $(cat "$work/install2.log")"
wait_until '[ -n "$(window_of "$install2")" ]' 10 || fail "the second install.exe has no window"
kill -0 "$first_install" 2>/dev/null || fail "the first install.exe ended"
kill "$install2" "$first_install"
wait "$install2" "$first_install" 2>/dev/null
echo "a second tavin.exe and a second install.exe opened windows of their own"

# --- install over a read-only file, and install twice ---
printf 'my own chaos.scr' >"$first/chaos.scr"
chmod 444 "$first/chaos.scr"
install_into "$first"
kill "$install_pid"
[ "$(cat "$first/chaos.scr")" = "my own chaos.scr" ] || fail "the read-only chaos.scr was replaced"
[ "$(stat -c %a "$first/chaos.scr")" = 444 ] || fail "the read-only chaos.scr changed its mode"
cmp -s "$disk/../disk-stage/koru.scr" "$first/koru.scr" || fail "koru.scr was not installed beside it"
n=$(entries_of "$first" | wc -l)
[ "$n" = 2 ] || fail "installing twice gave $n menu entries"
echo "a read-only file stayed; installing twice kept 2 menu entries"

# --- a second Windows directory, then its uninstall from its own entry ---
install_into "$second"
kill "$install_pid"
[ "$(entries_of "$first" | wc -l)" = 2 ] || fail "the second Windows directory took the first one's entries"
[ "$(entries_of "$second" | wc -l)" = 2 ] || fail "the second Windows directory has no entries of its own"
[ "$(ls "$XDG_CONFIG_HOME/menus/applications-merged" | wc -l)" = 2 ] || fail "not one menu per Windows directory"
launch "$(entry_named "$second" "Readme/Uninstall")"
wait_until 'newest "$second/tavin.exe" >/dev/null' 10 || fail "the second directory's entry started no tavin.exe"
tavin=$(newest "$second/tavin.exe")
pids+=("$tavin")
wait_until '[ -n "$(window_of "$tavin")" ]' 10 || fail "the second tavin.exe has no window"
sleep 2
xdotool windowfocus --sync "$(window_of "$tavin")" 2>/dev/null
xdotool key alt
xdotool key f
xdotool key u
answer_box "$tavin" '^Uninstall$' 30 || fail "tavin.exe showed no \"Uninstall complete.\" box"
wait_until '! kill -0 "$tavin" 2>/dev/null' 20 || fail "tavin.exe did not close after Uninstall"
[ -e "$second/koru.scr" ] && fail "Uninstall left koru.scr in $second"
[ "$(entries_of "$second" | wc -l)" = 0 ] || fail "Uninstall left the second directory's entries"
[ "$(entries_of "$first" | wc -l)" = 2 ] || fail "Uninstall in $second removed the first directory's entries"
[ -e "$first/koru.scr" ] || fail "Uninstall in $second removed files of $first"
echo "uninstall in the second Windows directory removed its files and entries only"
exit 0

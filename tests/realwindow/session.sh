# What every real-window test script starts with, sourced by them: a
# temporary directory $work (gone at the end, with the X server), a Windows
# directory and desktop menu directories inside it, none of the layer's
# settings from outside, fail, and start_xvfb, which starts an 800 x 600 Xvfb
# and points DISPLAY at it, or ends the script with 77 (skipped) where there
# is none.
work=$(mktemp -d)
xpid=""
trap 'kill "$xpid" 2>/dev/null; rm -rf "$work"' EXIT
export TAVIK_WINDIR="$work/windows"
# The installer mirrors its program group into the desktop's menu: keep that
# inside the test's own directory, never the user's.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
unset TAVIK_SCREEN TAVIK_BACKEND TAVIK_SNAPSHOT TAVIK_RUN_SECONDS

fail() { echo "FAILED: $*"; exit 1; }

start_xvfb() {
    command -v Xvfb >/dev/null || { echo "SKIPPED: Xvfb is not installed"; exit 77; }
    exec 3<> "$work/displayfd"
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xpid=$!
    for _ in $(seq 50); do
        [ -s "$work/displayfd" ] && break
        sleep 0.1
    done
    local display
    display=$(head -n1 "$work/displayfd" | tr -d '[:space:]')
    [ -n "$display" ] || { echo "SKIPPED: Xvfb could not start: $(cat "$work/xvfb.log")"; exit 77; }
    export DISPLAY=":$display"
}

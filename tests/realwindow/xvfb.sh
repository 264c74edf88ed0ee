# The X server of the real-window tests, sourced by their scripts: start_xvfb
# starts an 800 x 600 Xvfb, sets xpid and points DISPLAY at it, or ends the
# script with 77 (skipped) where there is none. $work is the script's
# temporary directory.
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

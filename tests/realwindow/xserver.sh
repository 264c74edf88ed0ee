# Sourced by the real-window scripts: starts an X server of the test's own
# (Xvfb, 800x600, no network, the further arguments added) and exports its
# DISPLAY; sets xpid for the script's clean-up. Exits 77 (skipped) when no
# server can be had.
start_x_server() {
    local work=$1
    shift
    command -v Xvfb >/dev/null || { echo "SKIPPED: Xvfb is not installed"; exit 77; }
    exec 3<> "$work/displayfd"
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp "$@" >"$work/xvfb.log" 2>&1 &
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

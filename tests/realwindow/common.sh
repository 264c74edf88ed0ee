# What the real-window scripts share; sourced by each.

# The programs' files and settings in the test's own directory ($work): the
# Windows directory, and the desktop menu the installer mirrors its group into
# (never the user's); none of the user's platform settings.
isolate() {
    export TAVIK_WINDIR="$work/windows"
    export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
    unset TAVIK_SCREEN TAVIK_BACKEND TAVIK_SNAPSHOT TAVIK_RUN_SECONDS TAVIK_DESKTOP TAVIK_DISPLAY_MODE
}

# Starts Xvfb (800x600, 24 bits, its extra arguments added) with its log in
# $work, sets DISPLAY and xpid; exits 77 (skipped) when there is no X server.
start_xvfb() {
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

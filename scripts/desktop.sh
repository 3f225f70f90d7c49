#!/usr/bin/env bash
# Runs a command on a virtual display (Xvfb, 1280 × 1024) with a window
# manager (openbox), as a desktop shows windows; installs them when missing.
#   scripts/desktop.sh COMMAND [ARGUMENTS...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh openbox x11-utils x11-xserver-utils >&2

# The window manager first, the command once it manages the screen.
# shellcheck disable=SC2016
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    xsetroot -solid "#5f6f82"
    openbox --sm-disable 2>/dev/null &
    manager=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
    status=0
    QT_QPA_PLATFORM=xcb "$@" || status=$?
    kill "$manager"
    exit "$status"
' desktop "$@"

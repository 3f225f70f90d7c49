#!/usr/bin/env bash
# Opens the disk and user picker and the About panel many times on a virtual
# display (Xvfb) with a window manager (openbox), as a desktop shows them, and
# checks that each opens mapped and stays so. Prints the figures; fails when
# any opening was not mapped.
#   scripts/check_modal_mapping.sh [openings of each, default 50]
set -euo pipefail
cd "$(dirname "$0")/.."
openings="${1:-50}"

missing=()
for tool in openbox:openbox xwininfo:x11-utils xprop:x11-utils xvfb-run:xvfb; do
    command -v "${tool%%:*}" >/dev/null || missing+=("${tool#*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

bash scripts/build.sh

# On the display: the window manager first, the check once it manages the screen.
# shellcheck disable=SC2016
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    openbox --sm-disable 2>/dev/null &
    manager=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
    status=0
    QT_QPA_PLATFORM=xcb build/scripts/demo/check_modal_mapping "$1" || status=$?
    kill "$manager"
    exit "$status"
' check "$openings"

#!/usr/bin/env bash
# Opens the disk and user picker and the About panel many times on a virtual
# display with a window manager, as a desktop shows them, and checks that each
# opens mapped and stays so. Prints the figures; fails when any opening was
# not mapped.
#   scripts/check_modal_mapping.sh [openings of each, default 50]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
bash scripts/desktop.sh build/scripts/demo/check_modal_mapping "${1:-50}"

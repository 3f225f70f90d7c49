#!/usr/bin/env bash
# Formats every C++ source of the project with clang-format-14 and the
# committed .clang-format. With --check nothing is written: the script lists
# each file that differs, each include that climbs with "../" and each rename
# of the program's own outside the one helper, and fails when there is one.
# --check-includes and --check-moves FOLDER... run one of these checks alone.
set -euo pipefail
cd "$(dirname "$0")/.."

source_folders=(app common wizard gather transfer platform tests bench fuzz scripts)

# Lists the lines of the C++ sources that match a pattern and fails with the
# message when there is one:  refuse MESSAGE GREP_ARGUMENTS... FOLDER...
refuse() {
    local message=$1 status=0
    shift
    grep -rnE --include='*.cpp' --include='*.h' "$@" >&2 || status=$?
    case $status in
        0) echo "format.sh: $message" >&2; return 1 ;;
        1) return 0 ;;
        *) return "$status" ;;
    esac
}

# A header is named from the top of the tree ("wizard/Window1.h"), through the
# include roots of the libraries a file links; "../" would climb past them.
check_includes() {
    refuse 'an include climbs with "../"; name the header from the top of the tree' \
        '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]*\.\./' "$@"
}

program_folders=(app common wizard gather transfer platform)

# A move goes in, never over, through platform/files' one helper
# (EntryMoves), which also names the single rename over a file; an entry swap
# is EntrySwap's. A rename anywhere else makes that choice again.
check_moves() {
    refuse 'a rename outside files::MoveIn and files::ReplaceFile' \
        --exclude='EntryMoves.cpp' --exclude='EntrySwap.cpp' \
        '(\brename(at2?)?|filesystem::rename)[[:space:]]*\(' "$@"
}

case "${1:-}" in
    --check-includes) shift; check_includes "$@"; exit ;;
    --check-moves) shift; check_moves "$@"; exit ;;
esac

command -v clang-format-14 >/dev/null ||
    { echo "format.sh: clang-format-14 is missing (run scripts/setup.sh)" >&2; exit 1; }

mapfile -t files < <(git ls-files -- '*.cpp' '*.h')

if [ "${1:-}" = "--check" ]; then
    status=0
    clang-format-14 --dry-run --Werror "${files[@]}" || status=1
    check_includes "${source_folders[@]}" || status=1
    check_moves "${program_folders[@]}" || status=1
    exit "$status"
else
    clang-format-14 -i "${files[@]}"
fi

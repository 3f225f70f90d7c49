#!/usr/bin/env bash
# Installs the Debian packages the project needs, and those named as
# arguments, when any is missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ googletest libgtest-dev libgmock-dev
    qt6-base-dev libgl1-mesa-dev qt6-translations-l10n
    libicu-dev libboost-context-dev
    fonts-noto-cjk
    xvfb xauth
    clang-14 libclang-rt-14-dev clang-format-14
    "$@"
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

#!/usr/bin/env bash
# Shared set-up of ./run and ./test: install missing Debian packages, configure and build.
# Usage: source scripts/prepare.sh; zw_prepare   (sets ZW_BUILD_DIR; ZW_SANITIZE picks the folder)
set -euo pipefail

zw_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

zw_install_packages() {
    local wanted missing=()
    wanted=$(grep -v -E '^\s*(#|$)' "$zw_root/debian-packages.txt")
    for pkg in $wanted; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures once; later builds reconfigure by themselves when a CMakeLists.txt changed.
zw_build() {
    local dir="$1"; shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$zw_root" -B "$dir" -G Ninja "$@"
    fi
    cmake --build "$dir" -j "$(nproc)"
}

zw_build_dir() {
    case "${ZW_SANITIZE:-}" in
        "") echo "$zw_root/build" ;;
        *) echo "$zw_root/build-$(echo "$ZW_SANITIZE" | tr ',' '-')" ;;
    esac
}

zw_prepare() {
    zw_install_packages
    local dir
    dir=$(zw_build_dir)
    if [ -n "${ZW_SANITIZE:-}" ]; then
        zw_build "$dir" -DCMAKE_BUILD_TYPE=Debug -DZW_SANITIZE="$ZW_SANITIZE"
    else
        zw_build "$dir" -DCMAKE_BUILD_TYPE=Release
    fi
    ZW_BUILD_DIR="$dir"
}

#!/usr/bin/env bash
# Shared set-up of ./run and ./test: install missing Debian packages, configure and build.
# Usage: source scripts/prepare.sh; zw_prepare <build-dir> [extra cmake args...]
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

# Configures (a second run takes under a second) and builds what changed.
zw_build() {
    local dir="$1"; shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$zw_root" -B "$dir" -G Ninja "$@"
    else
        cmake -S "$zw_root" -B "$dir" >/dev/null
    fi
    # Ninja reruns moc only when a file it saw last time changed, so a header added to a folder since
    # then would go unnoticed: a moc step whose file list is newer than its last run runs again.
    local info stamp
    for info in "$dir"/*/CMakeFiles/*_autogen.dir/AutogenInfo.json "$dir"/*/*/CMakeFiles/*_autogen.dir/AutogenInfo.json; do
        [ -f "$info" ] || continue
        stamp="$(dirname "$(dirname "$(dirname "$info")")")/$(basename "$(dirname "$info")" .dir)/timestamp"
        if [ -f "$stamp" ] && [ "$info" -nt "$stamp" ]; then
            rm -f "$stamp"
        fi
    done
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

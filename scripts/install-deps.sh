#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that building, testing and running Kinora need.
# Does nothing when everything is already there; uses sudo when not run as root.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    clang clang-tidy clang-format
    # clang-tidy 21 and later skip the system headers: scripts/check-tidy.sh uses the newest.
    clang-tidy-22
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    # The elementary functions are checked against MPFR (tests only).
    libmpfr-dev
    fontconfig fonts-dejavu-core fonts-liberation
    xvfb xauth openbox xdotool
    x11-apps imagemagick
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "install-deps.sh: not root and no sudo; please install: ${missing[*]}" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

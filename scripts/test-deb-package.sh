#!/usr/bin/env bash
# Installs the Debian package in a fresh Debian (a chroot made by debootstrap from Debian's
# archive), checks that it works, removes it and checks that nothing of it is left. Needs root.
#
#   scripts/test-deb-package.sh [PACKAGE.deb]   (default: the newest build-deb/kinora_*.deb;
#                                                 make one with cpack -G DEB in a build folder)
#
# The base system is made once and kept in $KINORA_CACHE/debian-<suite> (default ~/.cache/kinora);
# every run works on a fresh copy of it. Environment: KINORA_CACHE, KINORA_MIRROR (default the
# machine's own Debian archive).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${KINORA_CACHE:-$HOME/.cache/kinora}
deb=${1:-$(ls -t "$root"/build-deb/kinora_*.deb 2>/dev/null | head -n1 || true)}
[ -n "$deb" ] && [ -f "$deb" ] || { echo "test-deb-package.sh: no package (run cpack -G DEB)" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "test-deb-package.sh: needs root (chroot)" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "test-deb-package.sh: needs debootstrap" >&2; exit 2; }

suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
mirror=${KINORA_MIRROR:-$(sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/*.sources 2>/dev/null |
    tr ' ' '\n' | grep -v -e security -e '^$' | head -n1 || true)}
mirror=${mirror:-http://deb.debian.org/debian}
base=$cache/debian-$suite
step() { printf '== %s (%s)\n' "$*" "$(date +%T)"; }
started=$(date +%s)

if [ ! -f "$base/.kinora-complete" ]; then
    step "Making a Debian $suite base system in $base (once)"
    rm -rf "$base"
    mkdir -p "$cache"
    debootstrap --variant=minbase "$suite" "$base" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        { tail -n 20 "$cache/debootstrap.log"; exit 1; }
    touch "$base/.kinora-complete"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kinora-deb.XXXXXX")
system=$work/system
cleanup() {
    umount "$system/proc" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
step "A fresh copy of the base system"
cp -a "$base" "$system"
rm -f "$system/.kinora-complete"
cp /etc/resolv.conf "$system/etc/resolv.conf"
mount -t proc proc "$system/proc"
cp "$deb" "$system/tmp/"
package=/tmp/$(basename "$deb")
in_system() { chroot "$system" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"; }

# What the system holds, but for apt's and dpkg's own records and caches.
snapshot() {
    in_system find / -xdev \( -path /proc -o -path /run -o -path /tmp -o -path /var/cache -o -path /var/lib/apt \
        -o -path /var/lib/dpkg -o -path /var/log -o -path /root \) -prune -o -print | LC_ALL=C sort
}

# The package's dependencies come first, so that what their own scripts leave (users, runtime
# folders) is in the picture of the system before; the package itself is then installed alone.
step "apt-get satisfy the dependencies"
in_system apt-get -q update >/dev/null
in_system apt-get -q -y satisfy "$(dpkg-deb -f "$deb" Depends)" >"$work/depends.log" 2>&1 ||
    { tail -n 30 "$work/depends.log"; exit 1; }
snapshot >"$work/before"
step "apt install $(basename "$deb")"
in_system apt-get -q -y install "$package" >"$work/install.log" 2>&1 ||
    { tail -n 30 "$work/install.log"; exit 1; }
newly=$(grep -c '^Setting up' "$work/install.log" || true)
installed=$(in_system dpkg-query -W -f='${Installed-Size}' kinora)
depends=$(in_system dpkg-query -W -f='${Depends}' kinora)

step "Checks"
failures=0
check() {
    local what=$1
    shift
    if "$@" >"$work/check.log" 2>&1; then
        echo "  ok: $what"
    else
        echo "  FAILED: $what"
        sed 's/^/    /' "$work/check.log"
        failures=$((failures + 1))
    fi
}
version=$(dpkg-deb -f "$deb" Version)
check "kinora-cli --version says $version" \
    sh -c "[ \"\$(chroot '$system' kinora-cli --version)\" = 'kinora-cli $version' ]"
check "kinora --version runs without a screen" in_system kinora --version
check "kinora-cli help render (help of a command that runs in kinora-cli-gui)" \
    in_system kinora-cli help render
check "kinora-cli renders the sample path" in_system kinora-cli render \
    /usr/share/doc/kinora/examples/demo.knr /tmp/demo.png --fit
check "the picture is a PNG" sh -c "head -c 8 '$system/tmp/demo.png' | od -An -c | grep -q 'P   N   G'"
check "the desktop entry is in the menu" grep -q '^Exec=kinora ' \
    "$system/usr/share/applications/kinora.desktop"
if command -v desktop-file-validate >/dev/null; then
    check "the desktop entry is valid" desktop-file-validate "$system/usr/share/applications/kinora.desktop"
fi
check "the MIME types are known" in_system sh -c \
    "[ ! -d /usr/share/mime ] || grep -q 'application/x-kinora' /usr/share/mime/packages/kinora.xml"
check "the manual pages are there" test -f "$system/usr/share/man/man1/kinora-cli.1" -o \
    -f "$system/usr/share/man/man1/kinora-cli.1.gz"
check "the completion is there" test -f "$system/usr/share/bash-completion/completions/kinora-cli"
check "the licence and copyright are there" test -f "$system/usr/share/doc/kinora/copyright" -a \
    -f "$system/usr/share/doc/kinora/LICENSE"

step "apt purge kinora"
in_system apt-get -q -y purge kinora >"$work/remove.log" 2>&1 || { tail -n 20 "$work/remove.log"; exit 1; }
snapshot >"$work/after"
if diff "$work/before" "$work/after" >"$work/left"; then
    echo "  ok: nothing is left behind"
else
    echo "  FAILED: the system differs from before the install:"
    sed 's/^/    /' "$work/left" | head -n 40
    failures=$((failures + 1))
fi

echo "Package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB, installed $installed KiB"
echo "Depends: $depends"
echo "Packages set up by the install of kinora itself: $newly (the dependencies came before)"
echo "Took $(($(date +%s) - started)) s (the base system kept in $base)"
[ $failures -eq 0 ] && echo "test-deb-package.sh: passed" || { echo "test-deb-package.sh: $failures failed"; exit 1; }

#!/usr/bin/env bash
# Cross-builds Kinora for 64-bit Windows on Debian, runs every test under Wine and packs
# build-windows/Kinora-<version>-win64.zip.
#
# Qt, GoogleTest and Google Benchmark are built for MinGW-w64 from Debian's own source packages
# (with Debian's patches), once: the installs are kept under ~/.cache/kinora/ keyed on the
# version and the build flags, so later runs only build Kinora. The source packages come through
# a private apt state folder; the machine's apt configuration is never changed.
#
#   scripts/build-windows.sh            everything: packages, libraries, Kinora, tests, zip
#   scripts/build-windows.sh --no-test  the same without running the tests
#
# Environment: KINORA_CACHE (default ~/.cache/kinora), KINORA_JOBS (default: the usable cores).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cache=${KINORA_CACHE:-$HOME/.cache/kinora}
jobs=${KINORA_JOBS:-$(nproc)}
build=$root/build-windows
run_tests=1
for arg in "$@"; do
    case $arg in
    --no-test) run_tests=0 ;;
    -h | --help)
        sed -n '2,14s/^# \{0,1\}//p' "$0"
        exit 0
        ;;
    *)
        echo "build-windows.sh: unknown option '$arg' (try --help)" >&2
        exit 2
        ;;
    esac
done

triple=x86_64-w64-mingw32
toolchain=$root/cmake/MinGW-w64-x86_64.cmake

step() { printf '\n== %s (%s)\n' "$*" "$(date +%T)"; }
die() {
    echo "build-windows.sh: $*" >&2
    exit 1
}

# --- Debian packages --------------------------------------------------------------------------
packages=(
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    mingw-w64-x86-64-dev
    wine wine64
    cmake ninja-build dpkg-dev xz-utils zip
    qt6-base-dev qt6-base-dev-tools
    librsvg2-bin icoutils fonts-liberation
)

install_packages() {
    local missing=() p
    for p in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return
    step "Installing ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || die "not root and no sudo; please install: ${missing[*]}"
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -q
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends \
        "${missing[@]}"
}

# --- Debian source packages through a private apt state -----------------------------------------
apt_dir=$cache/apt
apt_opts=()

# The archive the machine installs from, as a deb-src entry of our own.
write_source_list() {
    local uri suite keyring
    uri=$(sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/*.sources 2>/dev/null |
        tr ' ' '\n' | grep -v -e security -e '^$' | head -n1 || true)
    if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
        uri=$(awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++)
                 if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' /etc/apt/sources.list)
    fi
    uri=${uri:-http://deb.debian.org/debian}
    suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    {
        echo "Types: deb-src"
        echo "URIs: $uri"
        echo "Suites: $suite"
        echo "Components: main"
        [ -f "$keyring" ] && echo "Signed-By: $keyring"
    } >"$apt_dir/sources/kinora-src.sources.new"
    mv "$apt_dir/sources/kinora-src.sources.new" "$apt_dir/sources/kinora-src.sources"
}

# apt_private TOOL ARGS: apt-get or apt-cache on the private state.
apt_private() {
    local tool=$1
    shift
    "$tool" -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources" \
        -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" \
        -o APT::Sandbox::User="$(id -un)" "$@"
}

apt_updated=0
# fetch_source PACKAGE[=VERSION] DIR: unpacks the source package, Debian patches applied, in DIR.
fetch_source() {
    local package=$1 dest=$2 work
    [ -f "$dest/.kinora-unpacked" ] && return
    if [ $apt_updated -eq 0 ]; then
        write_source_list
        apt_private apt-get -q update >/dev/null
        apt_updated=1
    fi
    work=$(mktemp -d "$cache/src/fetch.XXXXXX")
    (cd "$work" && apt_private apt-get -q source --download-only "$package" >/dev/null)
    local dsc
    dsc=$(ls "$work"/*.dsc)
    rm -rf "$dest"
    # dpkg-source applies the Debian patch series while it unpacks (format 3.0 quilt).
    dpkg-source --no-check --no-copy -x "$dsc" "$dest" >/dev/null
    rm -rf "$work"
    touch "$dest/.kinora-unpacked"
}

# Newest version of a source package in the private lists.
source_version() {
    if [ $apt_updated -eq 0 ]; then
        write_source_list
        apt_private apt-get -q update >/dev/null
        apt_updated=1
    fi
    apt_private apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n1
}

key_of() { printf '%s\n' "$@" | sha256sum | cut -c1-12; }

# --- Qt (qtbase) for MinGW -------------------------------------------------------------------
# The host's Qt supplies moc, rcc and uic, so the target Qt must be the very same version.
qt_flags=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF -DFEATURE_vulkan=OFF -DFEATURE_zstd=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
    -DFEATURE_system_textmarkdownreader=OFF
    # The +dfsg tarball has no wintab header and MinGW ships none.
    -DFEATURE_tabletevent=OFF
)

build_qt() {
    local qt_version
    qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null) ||
        die "qt6-base-dev is not installed"
    local upstream=${qt_version%%+*}
    upstream=${upstream%%-*}
    qt_prefix=$cache/qt-$upstream-mingw-$(key_of "$qt_version" "${qt_flags[@]}" \
        "$($triple-g++-posix -dumpfullversion)")
    if [ -f "$qt_prefix/.kinora-complete" ]; then
        echo "Qt $upstream for Windows: cached in $qt_prefix"
        return
    fi
    step "Building Qt $upstream for Windows (once; kept in $qt_prefix)"
    local src=$cache/src/qt6-base-$qt_version qtbuild=$cache/build/qt-$upstream
    fetch_source "qt6-base=$qt_version" "$src"
    rm -rf "$qtbuild" "$qt_prefix"
    cmake -S "$src" -B "$qtbuild" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix" "${qt_flags[@]}" >"$cache/qt-configure.log" 2>&1 ||
        { tail -n 40 "$cache/qt-configure.log"; die "Qt configure failed (see $cache/qt-configure.log)"; }
    cmake --build "$qtbuild" -j "$jobs" >"$cache/qt-build.log" 2>&1 ||
        { tail -n 40 "$cache/qt-build.log"; die "Qt build failed (see $cache/qt-build.log)"; }
    cmake --install "$qtbuild" >/dev/null
    # The licence texts go into the zip with the DLLs.
    mkdir -p "$qt_prefix/licenses"
    cp "$src/LICENSES/LGPL-3.0-only.txt" "$src/LICENSES/GPL-3.0-only.txt" "$qt_prefix/licenses/"
    echo "$qt_version" >"$qt_prefix/licenses/debian-version"
    rm -rf "$qtbuild"
    touch "$qt_prefix/.kinora-complete"
}


# --- GoogleTest and Google Benchmark for MinGW ------------------------------------------------
build_test_libraries() {
    # The versions chosen the first time are kept, so later runs need no network.
    local gtest_version bench_version chosen=$cache/testlibs-versions
    if [ -f "$chosen" ]; then
        read -r gtest_version bench_version <"$chosen"
    else
        gtest_version=$(source_version googletest)
        bench_version=$(source_version benchmark)
        [ -n "$gtest_version" ] && [ -n "$bench_version" ] ||
            die "googletest or benchmark: no source package in the archive"
        echo "$gtest_version $bench_version" >"$chosen"
    fi
    local gtest_flags=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON)
    local bench_flags=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
        -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF
        -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_INSTALL=ON
        -DBENCHMARK_INSTALL_DOCS=OFF -DBENCHMARK_ENABLE_LTO=OFF
        # As Debian's build says: the version would come from git otherwise.
        -DGIT_VERSION="${bench_version%-*}")
    test_prefix=$cache/testlibs-mingw-$(key_of "$gtest_version" "$bench_version" \
        "${gtest_flags[@]}" "${bench_flags[@]}" \
        "$($triple-g++-posix -dumpfullversion)")
    if [ -f "$test_prefix/.kinora-complete" ]; then
        echo "GoogleTest $gtest_version, Google Benchmark $bench_version: cached in $test_prefix"
        return
    fi
    step "Building GoogleTest $gtest_version and Google Benchmark $bench_version for Windows"
    rm -rf "$test_prefix"
    local name version flags
    for name in googletest benchmark; do
        if [ $name = googletest ]; then
            version=$gtest_version flags=("${gtest_flags[@]}")
        else
            version=$bench_version flags=("${bench_flags[@]}")
        fi
        local src=$cache/src/$name-$version dir=$cache/build/$name
        fetch_source "$name=$version" "$src"
        rm -rf "$dir"
        cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DCMAKE_INSTALL_PREFIX="$test_prefix" -DKINORA_WINDOWS_PREFIXES="$test_prefix" \
            "${flags[@]}" >"$cache/$name-build.log" 2>&1 &&
            cmake --build "$dir" -j "$jobs" >>"$cache/$name-build.log" 2>&1 &&
            cmake --install "$dir" >>"$cache/$name-build.log" 2>&1 ||
            { tail -n 40 "$cache/$name-build.log"; die "$name failed (see $cache/$name-build.log)"; }
        rm -rf "$dir"
    done
    touch "$test_prefix/.kinora-complete"
}

# --- Kinora ---------------------------------------------------------------------------------
build_kinora() {
    step "Building Kinora for Windows in $build"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DKINORA_WINDOWS_PREFIXES="$qt_prefix;$test_prefix" -DCMAKE_BUILD_TYPE=Release \
        -DKINORA_BUILD_BENCH=ON >/dev/null
    cmake --build "$build" -j "$jobs"
}

run_tests() {
    step "Running the tests under Wine"
    # Wine starts before the clock of any test runs (its first start takes a few seconds).
    "$root/scripts/wine-run.sh" --start
    local status=0
    (cd "$build" && ctest --output-on-failure --timeout 300 -j "$jobs") || status=$?
    "$root/scripts/wine-run.sh" --stop
    return $status
}

# --- The zip ----------------------------------------------------------------------------------
# The DLLs a Windows binary imports, found in the folders given (the system's own are not).
dll_imports() {
    $triple-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'
}

# The README and the licences of what the zip carries besides Kinora.
write_licences() {
    local dir=$1 qt
    qt=$(cat "$qt_prefix/licenses/debian-version")
    mkdir -p "$dir"
    cp "$root/README.md" "$(dirname "$dir")/README.txt"
    cp "$qt_prefix/licenses/LGPL-3.0-only.txt" "$qt_prefix/licenses/GPL-3.0-only.txt" "$dir/"
    cp /usr/share/doc/gcc-mingw-w64-base/copyright "$dir/GCC-runtime.txt"
    cp /usr/share/doc/mingw-w64-common/copyright "$dir/MinGW-w64.txt"
    cat >"$dir/README.txt" <<EOF
Besides Kinora itself, the programs of this folder use these libraries, unchanged:

Qt ${qt%%+*} (Qt6*.dll and the DLLs in platforms, styles and imageformats)
    Copyright (C) The Qt Company Ltd and other contributors. Licensed under the GNU Lesser
    General Public License version 3 (LGPL-3.0-only.txt, which adds to GPL-3.0-only.txt).
    Built from the Debian source package qt6-base $qt with Debian's patches:
    https://sources.debian.org/src/qt6-base/$qt/
    You may replace these DLLs with other builds of the same Qt version.

GCC runtime libraries (libstdc++-6.dll, libgcc_s_seh-1.dll)
    Licensed under the GNU General Public License version 3 with the GCC Runtime Library
    Exception (GCC-runtime.txt).

MinGW-w64 winpthreads (libwinpthread-1.dll)
    Copyright (C) the mingw-w64 project. Licensed under the MIT (Expat) licence
    (MinGW-w64.txt, section "mingw-w64-libraries/winpthreads").
EOF
}

pack_zip() {
    local version
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
    local name=Kinora-$version-win64
    local stage=$build/package/$name zip=$build/$name.zip
    step "Packing $zip"
    rm -rf "$build/package" "$zip"
    mkdir -p "$stage"
    local plugins=(platforms/qwindows.dll platforms/qoffscreen.dll
        styles/qwindowsvistastyle.dll imageformats/qico.dll imageformats/qjpeg.dll
        imageformats/qgif.dll)
    local search=("$qt_prefix/bin" "$(dirname "$($triple-g++-posix -print-file-name=libstdc++-6.dll)")"
        /usr/$triple/lib)
    local todo=() p
    cp "$build/bin/kinora.exe" "$build/bin/kinora-cli.exe" "$stage/"
    todo+=("$stage/kinora.exe" "$stage/kinora-cli.exe")
    for p in "${plugins[@]}"; do
        mkdir -p "$stage/$(dirname "$p")"
        cp "$qt_prefix/plugins/$p" "$stage/$p"
        todo+=("$stage/$p")
    done
    # Follow the imports until every DLL that is not part of Windows is next to the programs.
    while [ ${#todo[@]} -gt 0 ]; do
        local file=${todo[0]} dll dir
        todo=("${todo[@]:1}")
        for dll in $(dll_imports "$file"); do
            [ -f "$stage/$dll" ] && continue
            for dir in "${search[@]}"; do
                if [ -f "$dir/$dll" ]; then
                    cp "$dir/$dll" "$stage/$dll"
                    todo+=("$stage/$dll")
                    break
                fi
            done
        done
    done
    find "$stage" -name '*.exe' -o -name '*.dll' | xargs $triple-strip --strip-unneeded
    write_licences "$stage/LICENSES"
    # Notepad on older Windows shows LF-only text as one line.
    find "$stage" -name '*.txt' -exec sed -i 's/\r*$/\r/' {} +
    (cd "$build/package" && find "$name" -exec touch -d "@$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)" {} + &&
        find "$name" -type f | LC_ALL=C sort | zip -q -X -9 "$zip" -@)
    echo "$zip: $(du -h "$zip" | cut -f1)"
}

mkdir -p "$cache/src" "$cache/build"
step "Packages"
install_packages
build_qt
build_test_libraries
build_kinora
if [ $run_tests -eq 1 ]; then
    run_tests
fi
pack_zip

#!/usr/bin/env bash
# Cross-builds Kinora for 64-bit Windows on Debian, runs every test under Wine and packs
# build-windows/Kinora-<version>-win64.zip and the installer Kinora-<version>-win64-setup.exe
# (NSIS). Both are reproducible: packed twice, they must come out byte for byte the same, and
# the programs are linked without a time stamp; every date in them is SOURCE_DATE_EPOCH (by
# default the time of the last commit). With the tests, the packages are tried under Wine too: a
# render of the zip's kinora-cli with nothing set in the environment must equal Linux's, and
# the installer must install, associate and uninstall silently.
#
# Qt, GoogleTest and Google Benchmark are built for MinGW-w64 from Debian's own source packages
# (with Debian's patches), once: the installs are kept under ~/.cache/kinora/ keyed on the
# version and the build flags, so later runs only build Kinora. The source packages come through
# a private apt state folder; the machine's apt configuration is never changed.
#
#   scripts/build-windows.sh            everything: packages, libraries, Kinora, tests, zip
#   scripts/build-windows.sh --no-test  the same without running the tests
#
# Environment: KINORA_CACHE (default ~/.cache/kinora), KINORA_JOBS (default: the usable cores),
# KINORA_LINUX_CLI (the Linux kinora-cli the render is compared with; default the one of
# build-dev, build-test or build, when there is one), SOURCE_DATE_EPOCH.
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
        sed -n '2,23s/^# \{0,1\}//p' "$0"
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
    librsvg2-bin icoutils fonts-liberation nsis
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

# The licences of what the zip carries besides Kinora.
write_licences() {
    local dir=$1 qt
    qt=$(cat "$qt_prefix/licenses/debian-version")
    mkdir -p "$dir"
    cp "$qt_prefix/licenses/LGPL-3.0-only.txt" "$qt_prefix/licenses/GPL-3.0-only.txt" "$dir/"
    cp /usr/share/doc/gcc-mingw-w64-base/copyright "$dir/GCC-runtime.txt"
    cp /usr/share/doc/mingw-w64-common/copyright "$dir/MinGW-w64.txt"
    cp /usr/share/doc/fonts-liberation/copyright "$dir/Liberation-fonts.txt"
    cat >"$dir/README.txt" <<EOF
Kinora itself is free software under the GNU General Public License, version 3 or later
(LICENSE.txt in Kinora's folder). Besides Kinora, its folder holds these, unchanged:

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

Liberation Mono Bold (fonts\LiberationMono-Bold.ttf), the face the drawings label with
    Copyright (C) 2007 Red Hat, Inc. Licensed under the GNU General Public License version 2
    with the font exception (Liberation-fonts.txt), from Debian's fonts-liberation.
EOF
}

version=
pack_zip() {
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
    cp "$build/bin/kinora.exe" "$build/bin/kinora-cli.exe" "$build/bin/kinora-cli-gui.exe" "$stage/"
    todo+=("$stage/kinora.exe" "$stage/kinora-cli.exe" "$stage/kinora-cli-gui.exe")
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
    find "$stage" -name '*.exe' -o -name '*.dll' | LC_ALL=C sort |
        xargs $triple-strip --strip-unneeded --enable-deterministic-archives
    mkdir -p "$stage/fonts" "$stage/examples"
    cp "$build/bin/fonts/"*.ttf "$stage/fonts/"
    cp "$root/data/demo.knr" "$stage/examples/"
    cp "$root/LICENSE" "$stage/LICENSE.txt"
    cp "$build/packaging/README.txt" "$stage/README.txt"
    write_licences "$stage/LICENSES"
    # Notepad on older Windows shows LF-only text as one line.
    find "$stage" -name '*.txt' -exec sed -i 's/\r*$/\r/' {} +
    find "$stage" -exec touch -h -d "@$epoch" {} +
    zip_folder "$build/package" "$name" "$zip"
    echo "$zip: $(du -h "$zip" | cut -f1)"
    pack_installer "$stage" "$version"
    # The packers, run again on the same files, must give the same bytes.
    local again
    again=$(mktemp -d "$build/again.XXXXXX")
    zip_folder "$build/package" "$name" "$again/$name.zip"
    make_installer "$stage" "$version" "$again/setup.exe"
    cmp -s "$zip" "$again/$name.zip" || die "the zip is not reproducible"
    cmp -s "$installer" "$again/setup.exe" || die "the installer is not reproducible"
    rm -rf "$again"
    echo "reproducible: zip $(sha256sum "$zip" | cut -c1-16), installer $(sha256sum "$installer" | cut -c1-16)"
}

# zip_folder PARENT NAME ZIP: NAME (a folder in PARENT) packed in name order, without extra
# attributes (the times are the files' own).
zip_folder() {
    rm -f "$3"
    (cd "$1" && find "$2" -type f | LC_ALL=C sort | TZ=UTC zip -q -X -9 "$3" -@)
}

# make_installer STAGE VERSION OUT: the NSIS installer of the staged folder.
make_installer() {
    local stage=$1 version=$2 out=$3 list
    list=$(mktemp "$build/uninstall.XXXXXX.nsh")
    # What the uninstaller removes: every file that was installed, then its folders, deepest first.
    (cd "$stage" && find . -type f | LC_ALL=C sort | sed 's|^\./||; s|/|\\|g; s|.*|Delete "$INSTDIR\\&"|'
        find . -mindepth 1 -type d | LC_ALL=C sort -r | sed 's|^\./||; s|/|\\|g; s|.*|RMDir "$INSTDIR\\&"|') >"$list"
    makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DUNINSTALL_LIST="$list" \
        -DOUTFILE="$out" -DICON="$build/packaging/windows/kinora.ico" \
        -DSIZE_KB="$(du -sk "$stage" | cut -f1)" "$root/packaging/windows/installer.nsi" >/dev/null ||
        { rm -f "$list"; die "makensis failed"; }
    rm -f "$list"
}

installer=
pack_installer() {
    installer=$build/Kinora-$2-win64-setup.exe
    step "Making $installer"
    make_installer "$1" "$2" "$installer"
    echo "$installer: $(du -h "$installer" | cut -f1)"
}

# Every date in the packages (not exported: the tests must see the real time).
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}
# --- The packages tried under Wine -------------------------------------------------------------
# In a Wine prefix of their own: the installer changes the registry and the Start menu.
try_packages() {
    step "Trying the zip and the installer under Wine"
    local prefix=$cache/wine-packages work stage
    stage=$build/package/Kinora-$version-win64
    work=$(mktemp -d "$build/try.XXXXXX")
    KINORA_WINEPREFIX=$prefix "$root/scripts/wine-run.sh" --start
    # Straight to Wine, not through wine-run.sh: nothing of ours in the environment (no
    # QT_QPA_FONTDIR), the DLLs those of the folder.
    in_wine() {
        env -u WINEQT_QPA_FONTDIR -u WINEPATH WINEPREFIX="$prefix" WINEDEBUG=-all \
            WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d' wine "$@" </dev/null
    }
    local failures=0
    ok() { echo "  ok: $*"; }
    failed() { echo "  FAILED: $*"; failures=$((failures + 1)); }

    # The render of the zip's kinora-cli equals Linux's; every colour given, none read.
    local linux=${KINORA_LINUX_CLI:-} candidate
    for candidate in build-dev build-test build; do
        [ -n "$linux" ] || [ ! -x "$root/$candidate/bin/kinora-cli" ] || linux=$root/$candidate/bin/kinora-cli
    done
    local colours=() colour
    for colour in Background=0xFFFFFF Grid=0xC0C0C0 SLine=0x000000 GLine=0x0000FF Text=0x800000 \
        Vertex=0x008000 FVertex=0x00FF00 LVertex=0xFF0000 SVertex=0x00FFFF LEVLine=0x808080 \
        LEVALine=0xFF00FF Preview=0x008080; do
        colours+=(--color "$colour")
    done
    cp "$root/data/demo.knr" "$work/demo.knr"
    if [ -z "$linux" ]; then
        echo "  (no Linux kinora-cli built: the render is not compared; set KINORA_LINUX_CLI)"
    else
        env -u QT_QPA_FONTDIR QT_QPA_PLATFORM=offscreen "$linux" render "$work/demo.knr" \
            "$work/linux.png" --fit --grid 16 "${colours[@]}" 2>"$work/linux.err" ||
            { cat "$work/linux.err"; die "the Linux render failed"; }
        (cd "$stage" && in_wine ./kinora-cli.exe render "Z:${work//\//\\}\\demo.knr" \
            "Z:${work//\//\\}\\windows.png" --fit --grid 16 "${colours[@]}" >"$work/wine.out" 2>&1) ||
            { cat "$work/wine.out"; failed "the zip's kinora-cli render"; }
        if cmp -s "$work/linux.png" "$work/windows.png"; then
            ok "the render with nothing in the environment equals Linux's ($(sha256sum "$work/linux.png" | cut -c1-16))"
        else
            failed "the render differs from Linux's: $(sha256sum "$work/linux.png" "$work/windows.png" | cut -c1-16 | tr '\n' ' ')"
        fi
    fi

    # The installer, for the current user, in silence.
    local appdata programs
    appdata=$(in_wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
    programs=$(WINEPREFIX=$prefix winepath -u "$appdata\\Programs\\Kinora" 2>/dev/null)
    local menu
    menu=$(WINEPREFIX=$prefix winepath -u "$(in_wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs\\Kinora.lnk" 2>/dev/null)
    in_wine reg add 'HKCU\Software\Kinora' /v Kept /d yes /f >/dev/null 2>&1
    in_wine "$installer" /S /CurrentUser >/dev/null 2>&1 || failed "the installer's exit status"
    [ -f "$programs/kinora.exe" ] && [ -f "$programs/fonts/LiberationMono-Bold.ttf" ] &&
        [ -f "$programs/uninstall.exe" ] && ok "installed in $appdata\\Programs\\Kinora" ||
        failed "the programs are not in $programs"
    [ -f "$menu" ] && ok "Start-menu entry" || failed "no Start-menu entry $menu"
    local extension class
    for extension in knr:Kinora.Path kns:Kinora.Scene vue:Kinora.VueScript; do
        class=${extension#*:}
        extension=${extension%%:*}
        in_wine reg query "HKCU\\Software\\Classes\\.$extension" /ve 2>/dev/null | grep -q "$class" &&
            in_wine reg query "HKCU\\Software\\Classes\\$class\\DefaultIcon" /ve 2>/dev/null | grep -q 'kinora.exe' &&
            ok ".$extension opens with Kinora, with its icon" || failed ".$extension is not associated"
    done
    in_wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kinora' /v DisplayVersion 2>/dev/null |
        grep -q "$version" && ok "Add/Remove Programs entry" || failed "no Add/Remove Programs entry"
    (cd "$programs" && in_wine ./kinora-cli.exe --version) | tr -d '\r' | grep -qx "kinora-cli $version" &&
        ok "the installed kinora-cli runs" || failed "the installed kinora-cli does not run"

    # The uninstaller copies itself away and returns at once: wait for it to finish.
    in_wine "$programs/uninstall.exe" /S /CurrentUser >/dev/null 2>&1 || true
    local waited=0
    while [ -e "$programs" ] && [ $waited -lt 120 ]; do
        sleep 1
        waited=$((waited + 1))
    done
    [ ! -e "$programs" ] && ok "the uninstaller removed the programs' folder" ||
        failed "left behind: $(cd "$programs" && find . | head -n 5 | tr '\n' ' ')"
    [ ! -e "$menu" ] && ok "the Start-menu entry went" || failed "the Start-menu entry stayed"
    in_wine reg query 'HKCU\Software\Classes\Kinora.Path' >/dev/null 2>&1 &&
        failed "the associations stayed" || ok "the associations went"
    in_wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kinora' >/dev/null 2>&1 &&
        failed "the Add/Remove Programs entry stayed" || ok "the Add/Remove Programs entry went"
    in_wine reg query 'HKCU\Software\Kinora' /v Kept 2>/dev/null | grep -q yes &&
        ok "the settings stayed (the question's silent answer is no)" || failed "the settings went unasked"
    in_wine reg delete 'HKCU\Software\Kinora' /f >/dev/null 2>&1 || true
    KINORA_WINEPREFIX=$prefix "$root/scripts/wine-run.sh" --stop
    rm -rf "$work"
    [ $failures -eq 0 ] || die "$failures checks of the packages failed"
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
if [ $run_tests -eq 1 ]; then
    try_packages
fi

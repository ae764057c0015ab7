#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine: CMake hands it to ctest as the
# CMAKE_CROSSCOMPILING_EMULATOR (see cmake/MinGW-w64-x86_64.cmake).
#
#   wine-run.sh [--dlls=DIR]... PROGRAM.exe [ARG]...   run PROGRAM, its DLLs looked up in DIRs
#   wine-run.sh --start                                start Wine (the prefix made if need be)
#   wine-run.sh --stop                                 stop Wine
#
# The prefix is KINORA_WINEPREFIX (default $KINORA_CACHE/wine, ~/.cache/kinora/wine): tests
# keep whatever they store in the registry there, never in a prefix of the user's.
set -euo pipefail

export WINEPREFIX=${KINORA_WINEPREFIX:-${KINORA_CACHE:-$HOME/.cache/kinora}/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# No prompts to install Mono or Gecko, no menu entries on the host's desktop.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}

server_pid=$WINEPREFIX/.kinora-wineserver

# Starts Wine's server and its background programs (services, explorer) once, apart from any
# program we run: they would otherwise inherit that program's output pipes and hold them open,
# and ctest would wait for them to the end. The server then stays until --stop, or until nothing
# has used it for a minute.
start() {
    if [ -f "$server_pid" ] && kill -0 "$(cat "$server_pid")" 2>/dev/null; then
        return
    fi
    mkdir -p "$(dirname "$WINEPREFIX")"
    # Parallel tests may all find no server: one of them starts it, the others wait.
    (
        flock 9
        if [ -f "$server_pid" ] && kill -0 "$(cat "$server_pid")" 2>/dev/null; then
            exit 0
        fi
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            wineboot -i </dev/null >/dev/null 2>&1 ||
                echo "wine-run.sh: making the prefix $WINEPREFIX failed (status $?)" >&2
            wineserver -w
        fi
        setsid wineserver --foreground --persistent=60 </dev/null >/dev/null 2>&1 9>&- &
        echo $! >"$server_pid.new"
        mv "$server_pid.new" "$server_pid"
        wineboot </dev/null >/dev/null 2>&1 9>&- ||
            echo "wine-run.sh: starting Wine in $WINEPREFIX failed (status $?)" >&2
    ) 9>"$WINEPREFIX.lock"
}

dlls=()
while [ $# -gt 0 ]; do
    case $1 in
    --start)
        start
        exit 0
        ;;
    --stop)
        wineserver -k 2>/dev/null || true
        rm -f "$server_pid"
        exit 0
        ;;
    --dlls=*)
        dlls+=("${1#--dlls=}")
        shift
        ;;
    --)
        shift
        break
        ;;
    *) break ;;
    esac
done
if [ $# -lt 1 ]; then
    echo "usage: wine-run.sh [--dlls=DIR]... PROGRAM.exe [ARG]..." >&2
    exit 2
fi
start

# Windows finds DLLs on PATH; Wine adds WINEPATH to it (drive Z: is the host's root).
path=
for dir in "${dlls[@]}"; do
    path+="${path:+;}Z:${dir//\//\\}"
done
export WINEPATH="$path${WINEPATH:+;$WINEPATH}"

# Wine hands no variable named QT_* to Windows programs, but turns WINEQT_x into QT_x.
while IFS= read -r name; do
    case $name in
    QT_*) export "WINE$name=${!name}" ;;
    esac
done < <(compgen -e)
# Without a console, Qt would log to the debugger only.
export WINEQT_FORCE_STDERR_LOGGING=${WINEQT_FORCE_STDERR_LOGGING:-1}
# The offscreen platform on Windows reads its fonts from one folder.
export WINEQT_QPA_FONTDIR=${WINEQT_QPA_FONTDIR:-'Z:\usr\share\fonts\truetype\liberation'}

# Wine starts its desktop program (explorer.exe) on demand, from the first program that needs a
# window, and that program's standard output and error stay open in it until the desktop closes,
# which it does only once no program has used it for a while. ctest reads a test's output to its
# end, so the test that happened to start the desktop would seem to run until then (minutes, in
# a busy suite). The program writes to files of ours instead, handed on when it ends.
out=$(mktemp "${TMPDIR:-/tmp}/kinora-wine-out.XXXXXX")
err=$(mktemp "${TMPDIR:-/tmp}/kinora-wine-err.XXXXXX")
trap 'rm -f "$out" "$err"' EXIT
status=0
wine "$@" >"$out" 2>"$err" || status=$?
# Now and then, in a busy suite, Wine gives up on starting a program: it ends at once with a
# failure and says nothing (its own messages are off). Every program we run writes something,
# a test at least its banner, so nothing at all means Wine's fault: one more try, said aloud.
if [ $status -ne 0 ] && [ ! -s "$out" ] && [ ! -s "$err" ]; then
    echo "wine-run.sh: $1 ended with status $status before writing anything; running it again" >&2
    status=0
    wine "$@" >"$out" 2>"$err" || status=$?
fi
cat "$out"
cat "$err" >&2
exit $status

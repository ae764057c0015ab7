# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model, which has
# std::thread and friends). Libraries, headers and CMake packages come only from the MinGW
# sysroot and the prefixes listed in KINORA_WINDOWS_PREFIXES (the Qt and test-library installs);
# programs (moc, rcc, uic, windres) run on the build machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)
set(CMAKE_AR ${mingw_triple}-ar CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${mingw_triple}-ranlib CACHE FILEPATH "Archive indexer")

# Try-compile projects see a fresh cache: hand the prefixes over explicitly.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KINORA_WINDOWS_PREFIXES)
if(NOT KINORA_WINDOWS_PREFIXES AND DEFINED ENV{KINORA_WINDOWS_PREFIXES})
    set(KINORA_WINDOWS_PREFIXES "$ENV{KINORA_WINDOWS_PREFIXES}")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple} ${KINORA_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest runs the Windows programs under Wine, with the DLLs of the prefixes and the compiler's
# runtime (libstdc++, libgcc, libwinpthread) on the path.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
    OUTPUT_VARIABLE mingw_runtime_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(mingw_runtime_dir "${mingw_runtime_dll}" DIRECTORY)
set(mingw_dll_dirs)
foreach(prefix IN LISTS KINORA_WINDOWS_PREFIXES)
    list(APPEND mingw_dll_dirs --dlls=${prefix}/bin)
endforeach()
get_filename_component(kinora_wine_run ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${kinora_wine_run} ${mingw_dll_dirs}
    --dlls=${mingw_runtime_dir} --dlls=/usr/${mingw_triple}/lib)

# Compiler settings shared by every target. Exported numbers must be identical on every machine,
# so floating-point contraction is off and no host-specific code generation is allowed.
add_library(kinora_flags INTERFACE)

option(KINORA_WERROR "Treat compiler warnings as errors" OFF)

if(MSVC)
    target_compile_options(kinora_flags INTERFACE /W4 /permissive- /fp:precise /utf-8)
    target_compile_definitions(kinora_flags INTERFACE _USE_MATH_DEFINES NOMINMAX)
    if(KINORA_WERROR)
        target_compile_options(kinora_flags INTERFACE /WX)
    endif()
else()
    target_compile_options(kinora_flags INTERFACE -Wall -Wextra -Wpedantic -ffp-contract=off)
    if(KINORA_WERROR)
        target_compile_options(kinora_flags INTERFACE -Werror)
    endif()
endif()

target_compile_definitions(kinora_flags INTERFACE
    QT_NO_CAST_FROM_BYTEARRAY
    QT_USE_QSTRINGBUILDER
    KINORA_VERSION="${PROJECT_VERSION}")

if(MINGW)
    # No link time in the programs' headers: two builds of one commit give the same bytes.
    target_link_options(kinora_flags INTERFACE -Wl,--no-insert-timestamp)
endif()

if(KINORA_SANITIZE AND NOT MSVC)
    # float-cast-overflow is not part of "undefined" in GCC: a double that does not fit the integer
    # it is converted to must be caught too.
    set(kinora_sanitizers -fsanitize=address,undefined,float-cast-overflow
        -fno-sanitize-recover=undefined,float-cast-overflow)
    target_compile_options(kinora_flags INTERFACE ${kinora_sanitizers} -fno-omit-frame-pointer)
    target_link_options(kinora_flags INTERFACE ${kinora_sanitizers})
endif()

# kinora_include_root(DIR RESULT): a folder of the build tree that holds only a link to src/DIR,
# so that a target given it as include root sees "DIR/Header.h" and nothing else of src/.
function(kinora_include_root dir result)
    set(root ${CMAKE_BINARY_DIR}/include/${dir})
    file(MAKE_DIRECTORY ${root})
    if(NOT EXISTS ${root}/${dir})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${dir} ${root}/${dir} SYMBOLIC RESULT linked)
        if(NOT linked EQUAL 0)
            # No symbolic links here (Windows without developer mode): expose the whole tree.
            set(root ${PROJECT_SOURCE_DIR}/src)
        endif()
    endif()
    set(${result} ${root} PARENT_SCOPE)
endfunction()

# kinora_add_core_module(NAME DIR DEPS...): one static library per core subsystem, built from the
# sources of src/DIR and its sub-folders. Core modules link Qt Core only (those that draw or
# hold Qt's undo commands add Qt Gui; widgets live in src/ui/). A module's users see its headers
# as "DIR/Header.h" and nothing else of src/.
function(kinora_add_core_module name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    kinora_include_root(${dir} root)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC kinora_flags Qt6::Core ${ARGN})
    kinora_precompile(${name} core)
endfunction()

# Precompiled headers: the standard library, Qt and test framework headers that most sources
# include, compiled once for each group of targets (the first target of a group compiles them, the
# others reuse its result). Off by default; test.sh and .ci/run turn them on, which takes two
# fifths off the sanitizer build and more than half off the clang build. A group's first target
# has the fewest definitions: the others may add some (clang accepts that), never differ in one.
# Only headers from outside the tree are listed, so a
# change to our own headers never rebuilds them.
option(KINORA_PRECOMPILED_HEADERS "Precompile the common headers from outside the tree" OFF)
set(kinora_pch_core <algorithm> <array> <cmath> <cstdint> <functional> <limits> <memory>
    <optional> <string> <vector> <QByteArray> <QDir> <QFile> <QFileInfo> <QString> <QStringList>)
set(kinora_pch_widgets ${kinora_pch_core} <QAction> <QApplication> <QCheckBox> <QDialog> <QFrame>
    <QLabel> <QLineEdit> <QMenu> <QPainter> <QPushButton> <QWidget>)
set(kinora_pch_gtest ${kinora_pch_core} <QTemporaryDir> <gtest/gtest.h>)
set(kinora_pch_qtest ${kinora_pch_widgets} <QTemporaryDir> <QTest>)

# kinora_precompile(TARGET GROUP): TARGET includes the precompiled headers of GROUP (core, widgets,
# gtest or qtest), whose targets must all be compiled with the same flags and definitions. Qt Test
# defines its target's build folder (QT_TESTCASE_BUILDDIR), so the qtest group is one per folder.
function(kinora_precompile target group)
    if(NOT KINORA_PRECOMPILED_HEADERS)
        return()
    endif()
    set(key ${group})
    if(group STREQUAL "qtest")
        string(MAKE_C_IDENTIFIER "${group}_${CMAKE_CURRENT_BINARY_DIR}" key)
    endif()
    get_property(owner GLOBAL PROPERTY kinora_pch_owner_${key})
    if(owner)
        target_precompile_headers(${target} REUSE_FROM ${owner})
    else()
        set_property(GLOBAL PROPERTY kinora_pch_owner_${key} ${target})
        target_precompile_headers(${target} PRIVATE ${kinora_pch_${group}})
    endif()
endfunction()

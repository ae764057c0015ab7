# Compiler settings shared by every target. Exported numbers must be identical on every machine,
# so floating-point contraction is off and no host-specific code generation is allowed.
add_library(kinora_flags INTERFACE)

if(MSVC)
    target_compile_options(kinora_flags INTERFACE /W4 /permissive- /fp:precise /utf-8)
    target_compile_definitions(kinora_flags INTERFACE _USE_MATH_DEFINES NOMINMAX)
else()
    target_compile_options(kinora_flags INTERFACE -Wall -Wextra -Wpedantic -ffp-contract=off)
endif()

target_compile_definitions(kinora_flags INTERFACE
    QT_NO_CAST_FROM_BYTEARRAY
    QT_USE_QSTRINGBUILDER)

if(KINORA_SANITIZE AND NOT MSVC)
    target_compile_options(kinora_flags INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(kinora_flags INTERFACE -fsanitize=address,undefined)
endif()

# kinora_add_core_module(NAME DIR DEPS...): one static library per core subsystem, built from the
# sources of src/DIR (outside its ui/ folder). Core modules link Qt Core and Gui only.
function(kinora_add_core_module name dir)
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC kinora_flags Qt6::Core Qt6::Gui ${ARGN})
endfunction()

# Precompiled headers for the targets that use Qt Widgets. Parsing the Qt and GoogleTest headers
# takes more than half of the time of compiling a file here, so it is done once per build tree:
# two small donor targets precompile cmake/pch/qt.h (with GoogleTest for the tests), and every
# library and test of network/, windows/ and tests/ that uses Qt Widgets reuses the donor's
# result. Left alone: the engine (no Qt), the benchmarks, and platform/, whose sound and speech
# libraries define _REENTRANT, which a header precompiled without it cannot serve. A precompiled
# header that does not fit a target (a macro of the headers defined differently) is only a
# warning: the compiler then reads the headers as usual. BLINKORA_PCH=OFF turns it off, e.g. to
# check that every file includes what it uses.

option(BLINKORA_PCH "Precompile the Qt and GoogleTest headers" ON)
if(NOT BLINKORA_PCH)
    return()
endif()

set(pch_dir ${PROJECT_SOURCE_DIR}/cmake/pch)
add_library(blinkora_pch_qt STATIC ${pch_dir}/donor.cpp)
target_link_libraries(blinkora_pch_qt PRIVATE Qt6::Widgets)
target_precompile_headers(blinkora_pch_qt PRIVATE ${pch_dir}/qt.h)
set(pch_donors blinkora_pch_qt)
if(BLINKORA_BUILD_TESTS)
    find_package(GTest REQUIRED)
    add_library(blinkora_pch_qt_test STATIC ${pch_dir}/donor.cpp)
    target_link_libraries(blinkora_pch_qt_test PRIVATE Qt6::Widgets GTest::gtest)
    target_precompile_headers(blinkora_pch_qt_test PRIVATE <gtest/gtest.h> ${pch_dir}/qt.h)
    list(APPEND pch_donors blinkora_pch_qt_test)
endif()
foreach(donor IN LISTS pch_donors)
    set_target_properties(${donor} PROPERTIES AUTOMOC OFF EXCLUDE_FROM_ALL ON)
    target_compile_options(${donor} INTERFACE -Wno-error=invalid-pch)
endforeach()

# True in <out> when <target> links Qt6::Widgets, directly or through targets of ours.
function(blinkora_uses_widgets target out)
    set(${out} FALSE PARENT_SCOPE)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(libraries ${target} ${property})
        foreach(library IN LISTS libraries)
            if(library STREQUAL "Qt6::Widgets")
                set(${out} TRUE PARENT_SCOPE)
                return()
            endif()
            if(TARGET ${library} AND library MATCHES "^blinkora_")
                blinkora_uses_widgets(${library} found)
                if(found)
                    set(${out} TRUE PARENT_SCOPE)
                    return()
                endif()
            endif()
        endforeach()
    endforeach()
endfunction()

function(blinkora_precompile_directory directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        blinkora_uses_widgets(${target} widgets)
        # Qt's headers precompiled with their keyword macros cannot serve a target built
        # without them (QT_NO_KEYWORDS).
        get_target_property(definitions ${target} COMPILE_DEFINITIONS)
        if(NOT widgets OR "QT_NO_KEYWORDS" IN_LIST definitions)
            continue()
        endif()
        get_target_property(libraries ${target} LINK_LIBRARIES)
        if(libraries MATCHES "GTest::|blinkora_gui_test_main")
            set(donor blinkora_pch_qt_test)
        else()
            set(donor blinkora_pch_qt)
        endif()
        target_precompile_headers(${target} REUSE_FROM ${donor})
        target_compile_options(${target} PRIVATE -Wno-error=invalid-pch)
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        blinkora_precompile_directory(${subdirectory})
    endforeach()
endfunction()

blinkora_precompile_directory(${PROJECT_SOURCE_DIR}/network)
blinkora_precompile_directory(${PROJECT_SOURCE_DIR}/windows)
if(BLINKORA_BUILD_TESTS)
    blinkora_precompile_directory(${PROJECT_SOURCE_DIR}/tests)
endif()

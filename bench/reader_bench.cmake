# The Morse reader against libcw's adaptive receiver (unixcw, Debian package libcw-dev).
find_library(LIBCW_LIBRARY cw)
find_path(LIBCW_INCLUDE_DIR libcw.h)
if(LIBCW_LIBRARY AND LIBCW_INCLUDE_DIR)
    include(${PROJECT_SOURCE_DIR}/tests/support/keying_timings.cmake)
    add_executable(reader_bench
        ${CMAKE_CURRENT_LIST_DIR}/reader_bench.cpp
        ${CMAKE_CURRENT_LIST_DIR}/libcw_reader.cpp)
    target_include_directories(reader_bench PRIVATE ${LIBCW_INCLUDE_DIR})
    target_link_libraries(reader_bench PRIVATE blinkora_keying_timings ${LIBCW_LIBRARY})
else()
    message(STATUS "libcw not found (libcw-dev): reader_bench is not built")
endif()

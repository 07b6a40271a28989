# The Morse reader against libcw's adaptive receiver (unixcw, Debian package libcw-dev).
find_library(LIBCW_LIBRARY cw REQUIRED)
find_path(LIBCW_INCLUDE_DIR libcw.h REQUIRED)
add_executable(reader_bench
    ${CMAKE_CURRENT_LIST_DIR}/reader_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/libcw_reader.cpp)
target_include_directories(reader_bench PRIVATE ${LIBCW_INCLUDE_DIR})
target_link_libraries(reader_bench PRIVATE blinkora_keying_timings ${LIBCW_LIBRARY})

# Records the real sequencer's lamp on the real clock, as input for reader_bench.
add_executable(reader_recorder ${CMAKE_CURRENT_LIST_DIR}/reader_recorder.cpp)
target_link_libraries(reader_recorder PRIVATE blinkora_engine blinkora_platform)

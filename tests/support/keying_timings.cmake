# Generated keying for the reader's tests and its bench.
if(NOT TARGET blinkora_keying_timings)
    add_library(blinkora_keying_timings STATIC ${CMAKE_CURRENT_LIST_DIR}/keying_timings.cpp)
    target_link_libraries(blinkora_keying_timings PUBLIC blinkora_engine)
endif()

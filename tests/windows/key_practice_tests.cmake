# The "Key practice" window, offscreen, with a fake lamp key and clock.
if(TARGET blinkora_key_practice)
    include(${PROJECT_SOURCE_DIR}/tests/support/keying_timings.cmake)
    blinkora_add_gtest(windows_key_practice_tests GUI
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/key_practice_window_test.cpp
        LIBS blinkora_key_practice blinkora_keying_timings)
endif()

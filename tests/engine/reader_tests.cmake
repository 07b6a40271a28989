include(${PROJECT_SOURCE_DIR}/tests/support/keying_timings.cmake)
blinkora_add_gtest(engine_reader_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/key_practice_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/marks_to_code_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/morse_reader_test.cpp
    LIBS blinkora_keying_timings
)

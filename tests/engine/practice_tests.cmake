# Copy practice: the character sets, the drawing, the checking of a copy and the sitting's results.
blinkora_add_gtest(engine_practice_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/copy_alignment_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/copy_scoring_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/echo_drill_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/group_drawing_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/practice_sets_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/sitting_results_test.cpp
    LIBS blinkora_engine
)

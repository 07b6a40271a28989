blinkora_add_gtest(engine_light_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/edge_timer_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/light_detector_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/light_reader_test.cpp
    LIBS blinkora_engine blinkora_light_scene
)

blinkora_add_gtest(engine_keyer_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/timer_contract_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/keying_session_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/session_ports_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/signal_outputs_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/sequencer_timing_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/sequencer_playback_test.cpp
    LIBS blinkora_engine
)

blinkora_add_gtest(engine_data_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/cp1252_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/errors_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/generators_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/integer_parse_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/message_protocol_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/pattern_table_test.cpp
    LIBS blinkora_engine
)

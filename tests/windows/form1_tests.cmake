# The lamp window, offscreen on simulated time.
blinkora_add_gtest(windows_form1_tests GUI
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/form1_errors_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/form1_lamp_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/form1_window_test.cpp
    LIBS blinkora_windows)

# The built program itself on the test X server.
add_test(NAME windows_program_starts
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/form1_program_test.sh $<TARGET_FILE:blinkora>)
set_tests_properties(windows_program_starts PROPERTIES
    FIXTURES_REQUIRED "${BLINKORA_XSERVER_FIXTURES}"
    RESOURCE_LOCK "${BLINKORA_XSERVER_FIXTURES}"
    ENVIRONMENT "${BLINKORA_XSERVER_ENV}"
    TIMEOUT 60)

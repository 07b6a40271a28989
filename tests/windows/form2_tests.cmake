# The control panel.
blinkora_add_gtest(windows_form2_tests GUI
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/form2_change_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/form2_control_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/form2_fill_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/form2_options_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/form2_window_test.cpp
    LIBS blinkora_windows)

# The "Copy practice" window with a fake player.
blinkora_add_gtest(windows_copy_practice_tests GUI
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/copy_practice_test.cpp
    LIBS blinkora_copy_practice)

# The "Key practice" window: a library of its own, linked by the program.
add_library(blinkora_key_practice STATIC
    ${CMAKE_CURRENT_LIST_DIR}/key_area.cpp
    ${CMAKE_CURRENT_LIST_DIR}/key_practice_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keying_picture.cpp
)
target_include_directories(blinkora_key_practice PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(blinkora_key_practice PUBLIC blinkora_engine blinkora_platform Qt6::Widgets)

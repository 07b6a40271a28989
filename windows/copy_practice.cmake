# The "Copy practice" window: a library of its own, linked into the program by the entry, which
# hands it the lamp's player. It includes no other window.
add_library(blinkora_copy_practice STATIC
    ${CMAKE_CURRENT_LIST_DIR}/copy_practice_chart.cpp
    ${CMAKE_CURRENT_LIST_DIR}/copy_practice_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/copy_practice_report.cpp
    ${CMAKE_CURRENT_LIST_DIR}/copy_practice_runs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/copy_practice_window.cpp
)
target_include_directories(blinkora_copy_practice PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(blinkora_copy_practice PUBLIC blinkora_engine blinkora_platform Qt6::Widgets)

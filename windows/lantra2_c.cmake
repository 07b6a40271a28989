# The control panel, its text area and the practice-text generators.
target_sources(blinkora_windows PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/lantra2_c.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lantra2_c_fill.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lantra2_c_handlers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/panel_memo.cpp
)

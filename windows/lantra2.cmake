# The lamp window, its lamp and its link to the control panel.
target_sources(blinkora_windows PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/lamp_shape.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lantra2.cpp
    ${CMAKE_CURRENT_LIST_DIR}/panel_link.cpp
)

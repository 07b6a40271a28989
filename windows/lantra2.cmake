# The lamp window and its lamp.
target_sources(blinkora_windows PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/lamp_shape.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lantra2.cpp
)

# The light reader: the detector's cost per frame (Google Benchmark) and each character's delay.
# Decoding speed and accuracy on encoded clips: bench/run_light_bench.sh.
add_executable(light_detection_bench ${CMAKE_CURRENT_LIST_DIR}/light_detection_bench.cpp
    ${PROJECT_SOURCE_DIR}/tests/light/light_scene.cpp
    ${PROJECT_SOURCE_DIR}/tests/light/morse_timing.cpp)
target_link_libraries(light_detection_bench PRIVATE blinkora_engine benchmark::benchmark)

add_executable(light_delay_bench ${CMAKE_CURRENT_LIST_DIR}/light_delay_bench.cpp
    ${PROJECT_SOURCE_DIR}/tests/light/light_scene.cpp
    ${PROJECT_SOURCE_DIR}/tests/light/morse_timing.cpp)
target_link_libraries(light_delay_bench PRIVATE blinkora_engine)

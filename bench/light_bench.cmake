# The light reader: the detector's cost per frame (Google Benchmark) and each character's delay.
# The detector alone on an encoded clip (light_edge_bench); decoding speed and accuracy on
# encoded clips: bench/run_light_bench.sh.
add_executable(light_detection_bench ${CMAKE_CURRENT_LIST_DIR}/light_detection_bench.cpp)
target_link_libraries(light_detection_bench PRIVATE blinkora_light_scene benchmark::benchmark)

add_executable(light_delay_bench ${CMAKE_CURRENT_LIST_DIR}/light_delay_bench.cpp)
target_link_libraries(light_delay_bench PRIVATE blinkora_light_scene)

add_executable(light_edge_bench ${CMAKE_CURRENT_LIST_DIR}/light_edge_bench.cpp)
target_link_libraries(light_edge_bench PRIVATE blinkora_light_scene blinkora_video)

# The "Read light" window's camera path per frame, for the pixel formats cameras deliver.
add_executable(read_light_bench ${CMAKE_CURRENT_LIST_DIR}/read_light_bench.cpp)
target_link_libraries(read_light_bench
    PRIVATE blinkora_light_sources blinkora_light_scene blinkora_video_frames benchmark::benchmark)

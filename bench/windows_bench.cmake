# A fill of the control panel's text through the real windows, offscreen.
add_executable(windows_fill_bench ${CMAKE_CURRENT_LIST_DIR}/fill_bench.cpp)
target_link_libraries(windows_fill_bench PRIVATE blinkora_wired_windows blinkora_sim_clock benchmark::benchmark)

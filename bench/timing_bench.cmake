# Lamp timing through the real windows on the real clock; bench/run_timing_bench.sh runs it
# offscreen and on a private X server.
add_executable(timing_bench
    ${CMAKE_CURRENT_LIST_DIR}/timing_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timing_nominal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stall_watch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timing_report.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timing_trace.cpp)
target_link_libraries(timing_bench PRIVATE blinkora_wired_windows blinkora_sim_clock)

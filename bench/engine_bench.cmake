add_executable(engine_data_bench ${CMAKE_CURRENT_LIST_DIR}/lookup_bench.cpp)
target_link_libraries(engine_data_bench PRIVATE blinkora_engine benchmark::benchmark_main)

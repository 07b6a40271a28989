# A year of practice in the SQLite store: opening it, progress(), the Progress window shown.
add_executable(progress_bench ${CMAKE_CURRENT_LIST_DIR}/progress_bench.cpp)
target_link_libraries(progress_bench PRIVATE blinkora_progress_window blinkora_practice_store)

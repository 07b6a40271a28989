# The program's start on an X server: time to the lamp window, memory, idle wake-ups
# (bench/run_start_bench.sh runs it).
find_package(X11 REQUIRED)
add_executable(start_watch ${CMAKE_CURRENT_LIST_DIR}/start_watch.cpp)
target_link_libraries(start_watch PRIVATE X11::X11)

# The tests ThreadSanitizer runs (preset "tsan"): those of the code with threads of its own or
# library callbacks on other threads, i.e. the receiver and its workers, the click player, the
# speech notifications, the video-file worker of the "Read light" window. Their ctest tests carry the label "threads"; the target
# blinkora_thread_tests builds just their executables.
#
# Left out: tests that start helper programs through QProcess (the sink recorder, netcat, the
# private sound and speech servers). Qt 6.4 starts them with a vfork-style clone made by a raw
# system call, which ThreadSanitizer cannot see: the child runs for a moment on the parent's
# memory and thread state and leaves it corrupted, so every report after it is noise.
# tests/sanitizers/ drives the click player and the speech service against the real servers
# without such a helper instead. Also left out: the receiver abuse tests, timed for a normal
# build; five to fifteen times slower here they overrun their own limits (they run under
# AddressSanitizer with the whole suite).
set(BLINKORA_THREAD_TEST_TARGETS
    network_protocol_tests
    network_exchange_tests
    network_form_tests
    network_autoplay_tests
    platform_tests
    read_light_tests
    platform_camera_tests)
# tests/sanitizers/ is built in the sanitizer builds only.
if(BLINKORA_SANITIZED)
    list(APPEND BLINKORA_THREAD_TEST_TARGETS sanitizer_thread_tests)
endif()

add_custom_target(blinkora_thread_tests)
foreach(target IN LISTS BLINKORA_THREAD_TEST_TARGETS)
    add_dependencies(blinkora_thread_tests ${target})
    # gtest_discover_tests() names the tests only at test time, so the label is set by a
    # CTest script that runs after the discovery, in the directory that holds the tests.
    set(script ${CMAKE_BINARY_DIR}/thread_test_labels/${target}.cmake)
    file(WRITE ${script}
        "if(DEFINED ${target}_TESTS)\n"
        "  set_tests_properties(\${${target}_TESTS} PROPERTIES LABELS threads)\n"
        "endif()\n")
    get_target_property(directory ${target} SOURCE_DIR)
    set_property(DIRECTORY ${directory} APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endforeach()

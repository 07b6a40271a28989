# blinkora_optimise_hot_loops(<target> <source>...): in an unoptimised build (AddressSanitizer's
# preset compiles at -O0 to build faster), compiles these sources of <target> at -O1 all the
# same, as AddressSanitizer's own documentation advises. Meant for the loops over every pixel of
# every frame: unoptimised, they made the light tests slower than all the other tests together.
# Sources are named relative to the calling folder.
function(blinkora_optimise_hot_loops target)
    if(CMAKE_BUILD_TYPE STREQUAL "Debug" AND CMAKE_CXX_FLAGS_DEBUG MATCHES "(^| )-O0( |$)")
        set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target}
            PROPERTIES COMPILE_OPTIONS -O1)
    endif()
endfunction()

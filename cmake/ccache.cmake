# Compiling through ccache when it is installed, so that a second tree of the same sources (a
# fresh clone, a worktree, a sanitizer preset built again) takes most of its objects from the
# cache. A launcher the user chose (CMAKE_CXX_COMPILER_LAUNCHER) wins; BLINKORA_CCACHE=OFF
# compiles directly.
#
# Settings that let two clones share results: paths inside the source tree are hashed relative
# to the build directory (base_dir), and the build directory itself is left out of the hash
# (hash_dir), so the debug information of a hit names the tree that filled the cache. The
# precompiled headers need pch_defines and time_macros: ccache then caches the .gch itself and
# the compiles that include it (cmake's -include of the header beside its .gch).
option(BLINKORA_CCACHE "Compile through ccache when it is installed" ON)
if(NOT BLINKORA_CCACHE OR CMAKE_CXX_COMPILER_LAUNCHER)
    return()
endif()
find_program(BLINKORA_CCACHE_PROGRAM ccache)
if(NOT BLINKORA_CCACHE_PROGRAM)
    return()
endif()
set(CMAKE_CXX_COMPILER_LAUNCHER
    env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=true
    CCACHE_SLOPPINESS=pch_defines,time_macros ${BLINKORA_CCACHE_PROGRAM})

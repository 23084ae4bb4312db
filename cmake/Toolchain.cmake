# Compiler flags, the compiler cache and the precompiled headers.

set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
# A program need not be linked again when only the inside of a shared library changed.
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

# Contraction is off because the game's formulas are defined in single-precision steps.
set(VEZU_FLAGS -std=c++20 -pthread -fPIC -fno-semantic-interposition -ffp-contract=off
               -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-restrict)
if(VEZU_SANITIZE)
    list(APPEND VEZU_FLAGS -fsanitize=${VEZU_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer -g1
                           -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
    add_link_options(-fsanitize=${VEZU_SANITIZE})
endif()
if(VEZU_DEBUG_INFO)
    list(APPEND VEZU_FLAGS -g)
endif()
add_compile_options(${VEZU_FLAGS})
# A library calls its own copy of an inline function. Otherwise the optimised engine would get, say, the matrix product
# of whichever unoptimised program loaded it.
add_link_options(-pthread -fuse-ld=mold LINKER:-Bsymbolic-functions)
include_directories(${CMAKE_SOURCE_DIR})

# Paths are hashed relative to the checkout, so that all checkouts share one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# The flags of the build type (Release's -DNDEBUG, say) and of CXXFLAGS, which come before a target's own options in
# every compile, and so in the precompiled header's: one built without them is refused.
string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
separate_arguments(VEZU_BUILD_TYPE_FLAGS UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${type}}")

# A profile is an optimisation level with a header precompiled for it. The compiled header differs from build to
# build, so ccache is given a checksum of what went into it instead.
function(vezu_profile name level header)
    set(copy ${CMAKE_BINARY_DIR}/pch/${name}/Prelude.h)
    file(READ ${CMAKE_SOURCE_DIR}/cmake/Prelude.h text)
    string(APPEND text "${header}")
    set(inputs "${text} ${VEZU_FLAGS} ${level} ${CMAKE_CXX_COMPILER_VERSION}")
    if(VEZU_BUILD_TYPE_FLAGS)
        string(APPEND inputs " ${VEZU_BUILD_TYPE_FLAGS}")
    endif()
    string(SHA256 sum "${inputs}")
    file(CONFIGURE OUTPUT ${copy} CONTENT "${text}")
    file(CONFIGURE OUTPUT ${copy}.gch.sum CONTENT "${sum}")
    add_custom_command(OUTPUT ${copy}.gch
        COMMAND ${CMAKE_CXX_COMPILER} ${VEZU_BUILD_TYPE_FLAGS} ${VEZU_FLAGS} ${level} -x c++-header ${copy}
            -o ${copy}.gch
        DEPENDS ${copy} ${copy}.gch.sum COMMENT "Precompiling the ${name} prelude")
    add_custom_target(prelude_${name} DEPENDS ${copy}.gch)
    set(VEZU_PROFILE_${name} ${level} -Winvalid-pch -fpch-preprocess "SHELL:-include ${copy}" PARENT_SCOPE)
endfunction()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/Prelude.h)

# Code that runs per vertex, pixel, sample or row is optimised; screens and tests are built for a quick turn-round.
if(VEZU_SANITIZE)
    vezu_profile(hot -O1 "")
else()
    vezu_profile(hot -O2 "")
endif()
vezu_profile(quick -O0 "")
vezu_profile(test "-O0;-DGTEST_HAS_PTHREAD=1" "#include <gmock/gmock.h>\n#include <gtest/gtest.h>\n")

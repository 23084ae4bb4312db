# Third-party libraries, all from the packages in scripts/packages.txt. Each becomes a target dep::<name>.

find_package(PkgConfig REQUIRED)

function(vezu_dependency name)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
    # Feature macros that some packages ask for would invalidate the precompiled headers.
    get_target_property(options PkgConfig::${name} INTERFACE_COMPILE_OPTIONS)
    if(options)
        list(FILTER options EXCLUDE REGEX "^-D_")
        set_target_properties(PkgConfig::${name} PROPERTIES INTERFACE_COMPILE_OPTIONS "${options}")
    endif()
    add_library(dep::${name} ALIAS PkgConfig::${name})
endfunction()

vezu_dependency(benchmark benchmark)
vezu_dependency(crypto libcrypto)
vezu_dependency(curl libcurl)
vezu_dependency(enet libenet)
vezu_dependency(freetype freetype2)
vezu_dependency(gles glesv2)
vezu_dependency(httplib cpp-httplib)
vezu_dependency(png libpng)
vezu_dependency(rsvg librsvg-2.0 cairo)
vezu_dependency(sdl sdl2)
vezu_dependency(sqlite sqlite3)
vezu_dependency(ssl libssl)
vezu_dependency(tinyxml tinyxml2)
vezu_dependency(yaml yaml-cpp)
vezu_dependency(zip libzip)
vezu_dependency(zlib zlib)

# litehtml ships no pkg-config file. GLM, RapidJSON and MessagePack are headers only.
add_library(dep::litehtml INTERFACE IMPORTED GLOBAL)
target_link_libraries(dep::litehtml INTERFACE litehtml gumbo)

find_package(GTest REQUIRED)

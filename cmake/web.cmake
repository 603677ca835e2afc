# The browser build. scripts/build-web builds the libraries for it into one folder, and links the header-only
# ones there, since the system's own headers are not for this compiler.
set(QUORBLE_WEB_DEPS ${PROJECT_SOURCE_DIR}/build/web-deps/prefix CACHE PATH
    "Where the libraries that are built for the browser are installed")

function(quorble_web_library name)
    add_library(${name} INTERFACE IMPORTED)
    target_include_directories(${name} SYSTEM INTERFACE ${QUORBLE_WEB_DEPS}/include)
    foreach(library IN LISTS ARGN)
        target_link_libraries(${name} INTERFACE ${QUORBLE_WEB_DEPS}/lib/lib${library}.a)
    endforeach()
endfunction()

quorble_web_library(PkgConfig::SDL SDL2_ttf freetype SDL2_mixer SDL2_image webp SDL2)
target_include_directories(PkgConfig::SDL SYSTEM INTERFACE ${QUORBLE_WEB_DEPS}/include/SDL2)
quorble_web_library(nlohmann_json::nlohmann_json)
quorble_web_library(pugixml::pugixml pugixml)
quorble_web_library(CLI11::CLI11)
# The page runs on one thread.
add_library(Threads::Threads INTERFACE IMPORTED)

# The standard library of this compiler lacks some of C++20's, which a header of our own stands in for.
add_compile_options(-fwasm-exceptions "SHELL:-include ${PROJECT_SOURCE_DIR}/src/platform/web/standard-library.h")
add_compile_definitions(QUORBLE_SINGLE_THREADED)
# The compiler's own macros for script in C++ name their arguments $0, $1...
add_compile_options(-Wno-dollar-in-identifier-extension)
add_link_options(-fwasm-exceptions)

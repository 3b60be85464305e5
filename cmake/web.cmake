# The browser and node builds (emscripten). The libraries come prebuilt from
# tools/web/build-libs.sh; this file gives them the target names the native build finds, so
# the rest of CMakeLists.txt reads the same for both.
set(EIGHTFOLD_WEB_LIBS "" CACHE PATH "Prefix of the libraries built by tools/web/build-libs.sh")
if(NOT EXISTS "${EIGHTFOLD_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "no browser libraries in EIGHTFOLD_WEB_LIBS=${EIGHTFOLD_WEB_LIBS}; run make web")
endif()
set(L ${EIGHTFOLD_WEB_LIBS})

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${L}/include)

add_library(box2d::box2d STATIC IMPORTED)
set_target_properties(box2d::box2d PROPERTIES IMPORTED_LOCATION ${L}/lib/libbox2d.a
  INTERFACE_INCLUDE_DIRECTORIES ${L}/include)

# Order matters for static linking: each library before what it needs.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${L}/include/SDL2 ${L}/include)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  ${L}/lib/libSDL2_ttf.a ${L}/lib/libfreetype.a ${L}/lib/libSDL2_image.a ${L}/lib/libSDL2_mixer.a
  ${L}/lib/libSDL2.a)

# The tests, run under node.
list(APPEND CMAKE_FIND_ROOT_PATH ${L})
find_package(GTest CONFIG REQUIRED PATHS ${L}/lib/cmake/GTest NO_DEFAULT_PATH)

# emcc's JavaScript passes at link time need Debian's acorn, which Debian's node does not find
# by itself.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")

# Exceptions are part of the engine's error handling (bad JSON, failed saves).
add_compile_options(-fexceptions)
# clang 14 takes the coroutines of libc++ 13 (see src/platform/coroutine.hpp) with a warning.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
find_program(NODE_EXECUTABLE NAMES node nodejs REQUIRED)
# Node 20 with this emscripten loads the wasm by path only without its own fetch.
set(EIGHTFOLD_NODE ${NODE_EXECUTABLE} --no-experimental-fetch)
# What runs the test programs, for test discovery and ctest.
set(CMAKE_CROSSCOMPILING_EMULATOR ${EIGHTFOLD_NODE})

# Flags of a program that runs under node with the host's files (headless runs, tools).
function(eightfold_node_program target)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
endfunction()


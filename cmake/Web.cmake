# The browser build's settings, read right after project() (web.sh passes this file as
# CMAKE_PROJECT_INCLUDE to emcmake). It needs GORVANE_WEB_DEPS: the folder where web.sh put
# Debian's header-only libraries (include/), stb built for WebAssembly (lib/libstb.a) and Bullet
# built from Debian's sources (bullet/).
if(NOT EMSCRIPTEN)
    message(FATAL_ERROR "cmake/Web.cmake is for the emscripten build (see web.sh)")
endif()

set(GORVANE_WEB_DEPS "" CACHE PATH "Folder of the browser build's dependencies, made by web.sh")
if(NOT IS_DIRECTORY "${GORVANE_WEB_DEPS}/include" OR NOT EXISTS "${GORVANE_WEB_DEPS}/lib/libstb.a")
    message(FATAL_ERROR "GORVANE_WEB_DEPS='${GORVANE_WEB_DEPS}' holds no web dependencies; run ./web.sh")
endif()

# Optimised for size and speed alike; assertions stay off as on the desktop's Release build.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)

# emscripten's libc++ 13 has coroutines only as std::experimental (engine/core/CoroutineShim.h),
# which its clang 14 calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Debian's JSON and stb headers come from a folder holding only them: /usr/include itself would put
# the host's C library in front of emscripten's.
include_directories(SYSTEM "${GORVANE_WEB_DEPS}/include")
set(GORVANE_STB_LIBRARY "${GORVANE_WEB_DEPS}/lib/libstb.a" CACHE FILEPATH "stb for WebAssembly" FORCE)

# find_package(nlohmann_json) finds a package of the header-only library from that folder.
set(web_json_package "${CMAKE_BINARY_DIR}/web-packages/nlohmann_json")
file(WRITE "${web_json_package}/nlohmann_jsonConfig.cmake"
    "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
    "    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
    "    set_target_properties(nlohmann_json::nlohmann_json PROPERTIES\n"
    "        INTERFACE_SYSTEM_INCLUDE_DIRECTORIES \"${GORVANE_WEB_DEPS}/include\")\n"
    "endif()\n")
file(WRITE "${web_json_package}/nlohmann_jsonConfigVersion.cmake"
    "set(PACKAGE_VERSION 3.11.2)\n"
    "set(PACKAGE_VERSION_COMPATIBLE TRUE)\n"
    "if(PACKAGE_FIND_VERSION_MAJOR AND NOT PACKAGE_FIND_VERSION_MAJOR EQUAL 3)\n"
    "    set(PACKAGE_VERSION_COMPATIBLE FALSE)\n"
    "endif()\n")
set(nlohmann_json_DIR "${web_json_package}" CACHE PATH "" FORCE)

# pkg-config answers for Bullet from its WebAssembly build only, with paths from where its .pc
# file lies; the libraries it names are then found there rather than in emscripten's sysroot.
set(ENV{PKG_CONFIG_LIBDIR} "${GORVANE_WEB_DEPS}/bullet/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(PKG_CONFIG_ARGN "--define-prefix")
list(APPEND CMAKE_FIND_ROOT_PATH "${GORVANE_WEB_DEPS}")

# The page (tools/web/index.html) loads content.js, which fetches gorvane.data (the content
# folder and the default font, packed by web.sh), then gorvane.js, which fetches gorvane.wasm.
# Content is packed apart from the link so that editing it needs no relink.
set(CMAKE_EXECUTABLE_SUFFIX ".js")
string(JOIN " " web_link_flags
    "-sMIN_WEBGL_VERSION=2" "-sMAX_WEBGL_VERSION=2" "-sALLOW_MEMORY_GROWTH=1" "-sINITIAL_MEMORY=64MB"
    "-sENVIRONMENT=web" "-sEXIT_RUNTIME=0" "-sFORCE_FILESYSTEM=1"
    "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap")
set(CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS} ${web_link_flags}")

# Shared build settings and the helpers every module uses.

add_library(gorvane_options INTERFACE)
target_include_directories(gorvane_options INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_options(gorvane_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
if(GORVANE_WERROR)
    target_compile_options(gorvane_options INTERFACE -Werror)
endif()
# float-cast-overflow is named on its own: GCC's "undefined" leaves it out.
set(gorvane_sanitizers address,undefined,float-cast-overflow)
if(GORVANE_SANITIZE)
    target_compile_options(gorvane_options INTERFACE -fsanitize=${gorvane_sanitizers} -fno-omit-frame-pointer
        -fno-sanitize-recover=all)
    target_link_options(gorvane_options INTERFACE -fsanitize=${gorvane_sanitizers})
endif()
if(GORVANE_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "GORVANE_FUZZ builds libFuzzer harnesses and needs clang (tools/fuzz/run.sh sets it)")
    endif()
    # Every library is instrumented for coverage; only the harnesses link libFuzzer's main.
    target_compile_options(gorvane_options INTERFACE -fsanitize=fuzzer-no-link,${gorvane_sanitizers}
        -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(gorvane_options INTERFACE -fsanitize=${gorvane_sanitizers})
endif()

# gorvane_add_library(<target> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# Builds every .cpp below the calling folder into one static library.
function(gorvane_add_library target)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    if(NOT sources)
        # Header-only so far: still a target others can link.
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE gorvane_options ${ARG_DEPS})
        return()
    endif()
    add_library(${target} STATIC ${sources} ${headers})
    target_link_libraries(${target} PUBLIC gorvane_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# gorvane_add_test(<target> [DEPS <targets>...])
# Builds every .cpp in the calling folder into one GoogleTest executable registered with CTest.
function(gorvane_add_test target)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return() # a folder whose first test is still being written
    endif()
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE gorvane_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE GORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "GORVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

if(GORVANE_TESTS)
    find_package(GTest REQUIRED)
endif()

# gorvane_add_bench(<target> [DEPS <targets>...])
# Builds every .cpp in the calling folder into one Google Benchmark executable. Each benchmark
# can report heap allocations per iteration through bench/common/AllocationCounter.h.
function(gorvane_add_bench target)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE gorvane_options bench_common ${ARG_DEPS} benchmark::benchmark)
    target_compile_definitions(${target} PRIVATE GORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

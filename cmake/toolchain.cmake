# Compiler, flags, compiler cache and precompiled headers.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
  message(FATAL_ERROR "Orvessa needs clang 19 or newer, not ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}: "
                      "g++ 12 frees aggregate temporaries twice inside co_await. Use ./run or ./test.")
endif()

set(ORVESSA_SANITIZE "" CACHE STRING "Sanitizers to build with, such as address,undefined or thread")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

# Scores depend on 32-bit float results, so the compiler may not fuse or reorder float operations.
add_compile_options(-ffp-contract=off -gline-tables-only -fdebug-compilation-dir=. -Wall -Wextra -Werror
                    -Wno-unused-parameter -Wno-missing-field-initializers "SHELL:-Xclang -fno-pch-timestamp")
# The standard library of Debian 12 trips its own deprecation warnings, in std::stable_sort for one.
add_compile_options(-Wno-deprecated-declarations)
add_compile_definitions(FMT_SHARED _GLIBCXX_ASSERTIONS)
add_link_options(-fuse-ld=mold -Wl,--as-needed)
include_directories(${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)

set(ORVESSA_OPTIMIZE -O2)
if(ORVESSA_SANITIZE)
  set(ORVESSA_OPTIMIZE -O1)
  add_compile_options(-fsanitize=${ORVESSA_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ORVESSA_SANITIZE})
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
link_libraries(fmt Threads::Threads)

# Paths are hashed relative to the build folder, so all checkouts share one cache.
find_program(CCACHE ccache REQUIRED)
set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
    CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})

# The hash would differ if the header were named beside its precompiled form, or if an include folder were missing.
set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/generated)

# Precompiles library headers once, for all targets that are compiled at the given optimisation level.
function(orvessa_precompile name level)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
  add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
  target_compile_options(${name} PRIVATE ${level})
  target_precompile_headers(${name} PRIVATE ${ARGN})
  set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "" OPTIMIZATION ${level})
  # The precompiled file holds absolute paths. ccache hashes this checkout-independent text in its place.
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx.pch.sum CONTENT "${ARGN}")
endfunction()

function(orvessa_use_precompiled target name)
  target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:${name},OPTIMIZATION>)
  target_precompile_headers(${target} REUSE_FROM ${name})
endfunction()

set(common_headers <algorithm> <any> <array> <atomic> <chrono> <cmath> <coroutine> <deque> <filesystem> <functional>
    <map> <memory> <mutex> <numeric> <optional> <ranges> <set> <span> <string> <thread> <unordered_map>
    <unordered_set> <variant> <vector> <fmt/format.h>)
orvessa_precompile(pch_code ${ORVESSA_OPTIMIZE} ${common_headers})
# Assertion macros are slow to optimise and gain nothing from it.
orvessa_precompile(pch_tests -O0 ${common_headers} <gtest/gtest.h> <gmock/gmock.h>)

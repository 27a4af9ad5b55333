# Project-wide warning and sanitizer flags, applied to our own targets through ws_options.
add_library(ws_options INTERFACE)
target_compile_options(ws_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wno-missing-field-initializers)
if(WS_WERROR)
  target_compile_options(ws_options INTERFACE -Werror)
endif()
# Code that differs on a phone or tablet asks base/TargetPlatform.h, which this also sets.
if(WS_MOBILE)
  target_compile_definitions(ws_options INTERFACE WS_MOBILE_BUILD=1)
endif()
if(WS_SANITIZE)
  target_compile_options(ws_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(ws_options INTERFACE -fsanitize=address,undefined)
endif()

# ws_library(NAME DIRS dir... LIBS deps... [EXCLUDE dir...]): one static library of the sources
# under the given folders, globbed so that adding a file needs no CMake change. An excluded
# folder is a library of its own.
function(ws_library name)
  cmake_parse_arguments(L "" "" "DIRS;LIBS;EXCLUDE" ${ARGN})
  set(srcs)
  foreach(dir ${L_DIRS})
    file(GLOB_RECURSE dir_srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND srcs ${dir_srcs})
  endforeach()
  foreach(dir ${L_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${dir}/")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ws_options ${L_LIBS})
  else()
    # Folders with headers only (or not written yet).
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ws_options ${L_LIBS})
  endif()
endfunction()

# ws_module(NAME DIR DEPS... [EXCLUDE SUBDIR...]): one static library per folder.
function(ws_module name dir)
  cmake_parse_arguments(M "" "" "EXCLUDE" ${ARGN})
  set(excluded)
  foreach(sub ${M_EXCLUDE})
    list(APPEND excluded ${dir}/${sub})
  endforeach()
  ws_library(${name} DIRS ${dir} LIBS ${M_UNPARSED_ARGUMENTS} EXCLUDE ${excluded})
endfunction()

# ws_test(NAME SOURCES... LIBS ...): one GoogleTest executable registered with CTest.
find_package(GTest QUIET)
function(ws_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main ws_options)
  # The helpers every test may share (tests/support).
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    WS_TEST_ASSET_DIR="${WS_ASSET_DIR}"
    WS_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    WS_VECTOR_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  # The game's tests run on the headless back end only: tests/CMakeLists.txt checks that none
  # of them loads SDL.
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  if(rel MATCHES "^(wordSearch|libs)(/|$)")
    set_property(GLOBAL APPEND PROPERTY WS_GAME_TESTS ${name})
  endif()
endfunction()

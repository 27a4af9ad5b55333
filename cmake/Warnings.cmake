# Project-wide warning and sanitizer flags, applied to our own targets through ws_options.
add_library(ws_options INTERFACE)
target_compile_options(ws_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wno-missing-field-initializers)
if(WS_WERROR)
  target_compile_options(ws_options INTERFACE -Werror)
endif()
if(WS_SANITIZE)
  target_compile_options(ws_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(ws_options INTERFACE -fsanitize=address,undefined)
endif()

# ws_module(NAME DIR DEPS... [EXCLUDE SUBDIR...]): one static library per folder, sources globbed
# so that adding a file needs no CMake change. An excluded subfolder is a library of its own.
function(ws_module name dir)
  cmake_parse_arguments(M "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(sub ${M_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${dir}/${sub}/")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ws_options ${M_UNPARSED_ARGUMENTS})
  else()
    # A folder with headers only (or not written yet).
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ws_options ${M_UNPARSED_ARGUMENTS})
  endif()
endfunction()

# ws_test(NAME SOURCES... LIBS ...): one GoogleTest executable registered with CTest.
find_package(GTest QUIET)
function(ws_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main ws_options)
  # Help that tests of several layers share (the storage folder's fault plan).
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(${name} PRIVATE
    WS_TEST_ASSET_DIR="${WS_ASSET_DIR}"
    WS_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    WS_VECTOR_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# Finds a prebuilt libunibreak (line breaking) for a phone's or tablet's build: Unibreak::Unibreak.
# It has no CMake build of its own; the toolchain's search paths lead to where it was installed.
find_path(UNIBREAK_INCLUDE_DIR linebreak.h)
find_library(UNIBREAK_LIBRARY NAMES unibreak)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Unibreak REQUIRED_VARS UNIBREAK_LIBRARY UNIBREAK_INCLUDE_DIR)
if(Unibreak_FOUND AND NOT TARGET Unibreak::Unibreak)
  add_library(Unibreak::Unibreak UNKNOWN IMPORTED)
  set_target_properties(Unibreak::Unibreak PROPERTIES IMPORTED_LOCATION ${UNIBREAK_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${UNIBREAK_INCLUDE_DIR})
endif()

# Finds a prebuilt cairo (with its cairo-ft part) for a phone's or tablet's build, and the pixman
# and libpng it was built with: Cairo::Cairo. cairo has no CMake build of its own; the toolchain's
# search paths (CMAKE_FIND_ROOT_PATH, CMAKE_PREFIX_PATH) lead to the prefix it was installed into.
find_path(CAIRO_INCLUDE_DIR cairo-ft.h PATH_SUFFIXES cairo)
find_library(CAIRO_LIBRARY NAMES cairo)
find_library(CAIRO_PIXMAN_LIBRARY NAMES pixman-1)
find_library(CAIRO_PNG_LIBRARY NAMES png16 png)
find_library(CAIRO_ZLIB_LIBRARY NAMES z)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Cairo REQUIRED_VARS CAIRO_LIBRARY CAIRO_INCLUDE_DIR)
if(Cairo_FOUND AND NOT TARGET Cairo::Cairo)
  add_library(Cairo::Cairo UNKNOWN IMPORTED)
  set(deps)
  foreach(lib CAIRO_PIXMAN_LIBRARY CAIRO_PNG_LIBRARY CAIRO_ZLIB_LIBRARY)
    if(${lib})
      list(APPEND deps ${${lib}})
    endif()
  endforeach()
  set_target_properties(Cairo::Cairo PROPERTIES IMPORTED_LOCATION ${CAIRO_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${CAIRO_INCLUDE_DIR} INTERFACE_LINK_LIBRARIES "${deps}")
endif()

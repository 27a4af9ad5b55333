# The project's own names for the libraries it links (ws_sdl2, ws_cairo, ...): made from the
# system's libraries on a desktop, from the platform build's on a phone or tablet.
function(ws_dependency name)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()

if(WS_MOBILE)
  include(${CMAKE_CURRENT_LIST_DIR}/MobileDependencies.cmake)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/DesktopDependencies.cmake)
endif()

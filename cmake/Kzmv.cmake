# Shared build helpers.

# kzmv_library(<name> DIR <folder> [LINK <libs...>])
# A shared library from every .cpp below <folder>; headers are included as
# "<area>/<file>.h" relative to the folder's parent.
function(kzmv_library name)
  cmake_parse_arguments(ARG "" "DIR;INCLUDE" "LINK" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_library(${name} SHARED ${srcs})
  if(ARG_INCLUDE)
    target_include_directories(${name} PUBLIC ${ARG_INCLUDE})
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  set_property(GLOBAL APPEND PROPERTY KZMV_ALL_LIBRARIES ${name})
endfunction()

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

# kzmv_einzeln(<folder> <sources...>): sources of the targets defined in
# <folder> (relative to the project) that keep a translation unit of their
# own when the sources are compiled in batches (KZMV_UNITY).
function(kzmv_einzeln ordner)
  set(dateien "")
  foreach(datei IN LISTS ARGN)
    list(APPEND dateien ${PROJECT_SOURCE_DIR}/${ordner}/${datei})
  endforeach()
  set_source_files_properties(${dateien} DIRECTORY ${PROJECT_SOURCE_DIR}/${ordner}
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# SPDX-License-Identifier: MIT
# The game's subsystems as layers: one static library per folder of src/, linked only to the
# layers it names. A layer's headers are reachable only through its library, so an include that
# runs up (or sideways to a layer not named) fails to compile.
#
#   skyvorden_add_layer(NAME [LINKS lower layers...] [PRIVATE_LIBS other libraries...]
#                       [EXCLUDE source file names...] [SOURCES files, instead of every .cpp])
#
# NAME is the folder under src/, the namespace and, as skyvorden_NAME, the library. The names in
# LINKS are also the only folders the layer's files may include (tests/layering checks the
# sources against them), so list every layer whose headers the layer uses.
define_property(GLOBAL PROPERTY SKYVORDEN_LAYERS
  BRIEF_DOCS "The game's layers, bottom first" FULL_DOCS "Set by skyvorden_add_layer.")

function(skyvorden_add_layer name)
  cmake_parse_arguments(ARG "" "" "LINKS;PRIVATE_LIBS;EXCLUDE;SOURCES" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/src/${name})
  if(NOT IS_DIRECTORY ${dir})
    message(FATAL_ERROR "skyvorden_add_layer: no folder src/${name}")
  endif()
  foreach(lower IN LISTS ARG_LINKS)
    if(NOT TARGET skyvorden_${lower})
      message(FATAL_ERROR "layer ${name} links ${lower}, which is not a layer below it")
    endif()
  endforeach()

  # An include root that holds this one folder, so "entity/table.h" resolves only for the layers
  # that link entity.
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${dir} ${root}/${name} SYMBOLIC)

  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  endif()
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${dir}/${excluded})
  endforeach()
  set(links)
  foreach(lower IN LISTS ARG_LINKS)
    list(APPEND links skyvorden_${lower})
  endforeach()

  if(sources)
    add_library(skyvorden_${name} STATIC ${sources})
    target_include_directories(skyvorden_${name} PUBLIC ${root})
    target_link_libraries(skyvorden_${name} PUBLIC ${links} skyvorden_game_options
                          PRIVATE ${ARG_PRIVATE_LIBS})
  else()
    add_library(skyvorden_${name} INTERFACE)
    target_include_directories(skyvorden_${name} INTERFACE ${root})
    target_link_libraries(skyvorden_${name} INTERFACE ${links} skyvorden_game_options)
  endif()

  set_property(GLOBAL APPEND PROPERTY SKYVORDEN_LAYERS ${name})
  set_property(GLOBAL PROPERTY SKYVORDEN_LAYER_LINKS_${name} "${ARG_LINKS}")
endfunction()

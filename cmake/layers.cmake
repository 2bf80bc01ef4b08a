# The layers as src/layers.txt lists them (its head says what each line means): each layer's
# include roots and link lines, and the check that holds every include to the table.
#
# A layer's public headers are seen through an include root of its own in the build tree
# (layer-headers/LIBRARY), which holds links to those headers only; its private ones through a
# root that only its own library (and the tests) are given (private-headers/LIBRARY). A library
# links the libraries of the layers it sees, so that it is compiled with their roots and no
# others: a link is public (passed on to whoever links the library) only where every layer that
# sees the library sees the linked one too. An include by name that the table refuses so finds
# no file. A name relative to the including file's own folder is looked up there by every
# compiler, whatever the roots; tools/check_layers.py, which the build runs before it compiles
# any library (zoomrath_layer_check), refuses those too.

set(zoomrath_layer_table ${PROJECT_SOURCE_DIR}/src/layers.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${zoomrath_layer_table})
set(zoomrath_layers "")
file(STRINGS ${zoomrath_layer_table} zoomrath_layer_lines)
foreach(line IN LISTS zoomrath_layer_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  string(REGEX REPLACE "[ \t]+" ";" words "${line}")
  list(POP_FRONT words kind name)
  if(kind STREQUAL "layer")
    list(POP_FRONT words folder library)
    list(APPEND zoomrath_layers ${name})
    set(zoomrath_layer_${name}_folder ${folder})
    set(zoomrath_layer_${name}_library ${library})
    set(zoomrath_layer_${name}_sees ${words})
    set(zoomrath_layer_${name}_roots "")
    set(zoomrath_layer_${name}_private "")
  elseif(kind STREQUAL "backend")
    set(zoomrath_layer_${name}_backend TRUE)
  elseif(kind STREQUAL "public" OR kind STREQUAL "internal")
    list(APPEND zoomrath_layer_${name}_roots ${words})
  elseif(kind STREQUAL "private")
    list(POP_FRONT words room)
    list(APPEND zoomrath_layer_${name}_private ${words})
  else()
    message(FATAL_ERROR "src/layers.txt: a line the build cannot read: ${line}")
  endif()
endforeach()

# The check of every include against the table, run again whenever a source, the table or the
# check changes; every layer's library waits for it.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB_RECURSE zoomrath_layer_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h.in)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/layers.checked
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check_layers.py
          ${PROJECT_SOURCE_DIR}/src
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/layers.checked
  DEPENDS ${zoomrath_layer_sources} ${zoomrath_layer_table}
          ${PROJECT_SOURCE_DIR}/tools/check_layers.py
  COMMENT "Checking every include against the layers of src/layers.txt"
  VERBATIM)
add_custom_target(zoomrath_layer_check DEPENDS ${CMAKE_BINARY_DIR}/layers.checked)

# A root of links to the given headers of a layer's folder; a header the build writes from a
# template (NAME.h.in) is left to the root the build writes it into.
function(zoomrath_header_root root folder)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(header IN LISTS ARGN)
    set(source ${PROJECT_SOURCE_DIR}/src/${folder}/${header})
    if(EXISTS ${source})
      get_filename_component(place ${root}/${folder}/${header} DIRECTORY)
      file(MAKE_DIRECTORY ${place})
      file(CREATE_LINK ${source} ${root}/${folder}/${header} SYMBOLIC)
    elseif(NOT EXISTS ${source}.in)
      message(FATAL_ERROR "src/layers.txt lists ${folder}/${header}, which does not exist")
    endif()
  endforeach()
endfunction()

# The private root of a layer, for the tests of its private parts.
function(zoomrath_layer_private_root layer variable)
  set(${variable} ${CMAKE_BINARY_DIR}/private-headers/${zoomrath_layer_${layer}_library}
    PARENT_SCOPE)
endfunction()

# Makes the library of `layer` a layer: its roots, the links to the layers it sees (back ends
# apart, which the programs link), and the check before it compiles. Its sources must lie in its
# folder and outside the folders of the layers inside it.
function(zoomrath_layer layer)
  set(library ${zoomrath_layer_${layer}_library})
  set(folder ${zoomrath_layer_${layer}_folder})
  get_target_property(sources ${library} SOURCES)
  foreach(source IN LISTS sources)
    if(NOT IS_ABSOLUTE ${source})
      set(source ${PROJECT_SOURCE_DIR}/${source})
    endif()
    string(FIND "${source}" "${CMAKE_BINARY_DIR}/" generated)
    if(generated EQUAL 0)
      continue()
    endif()
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/src ${source})
    set(owner "")
    set(depth 0)
    foreach(other IN LISTS zoomrath_layers)
      set(other_folder ${zoomrath_layer_${other}_folder})
      string(LENGTH "${other_folder}" length)
      string(FIND "${relative}" "${other_folder}/" at)
      if(at EQUAL 0 AND length GREATER depth)
        set(owner ${other})
        set(depth ${length})
      endif()
    endforeach()
    if(NOT owner STREQUAL layer)
      message(FATAL_ERROR "${library} compiles ${relative}, which is not of layer ${layer}")
    endif()
  endforeach()

  set(root ${CMAKE_BINARY_DIR}/layer-headers/${library})
  zoomrath_header_root(${root} ${folder} ${zoomrath_layer_${layer}_roots})
  target_include_directories(${library} PUBLIC ${root})
  if(zoomrath_layer_${layer}_private)
    zoomrath_layer_private_root(${layer} private)
    zoomrath_header_root(${private} ${folder} ${zoomrath_layer_${layer}_private})
    target_include_directories(${library} PRIVATE ${private})
  endif()

  foreach(seen IN LISTS zoomrath_layer_${layer}_sees)
    if(zoomrath_layer_${seen}_backend)
      continue()
    endif()
    set(scope PUBLIC)
    foreach(other IN LISTS zoomrath_layers)
      if(${layer} IN_LIST zoomrath_layer_${other}_sees AND
         NOT ${seen} IN_LIST zoomrath_layer_${other}_sees)
        set(scope PRIVATE)
      endif()
    endforeach()
    target_link_libraries(${library} ${scope} ${zoomrath_layer_${seen}_library})
  endforeach()
  add_dependencies(${library} zoomrath_layer_check)
endfunction()

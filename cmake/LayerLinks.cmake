# The product libraries' links come from their lines in cmake/Layers.cmake,
# so that the list of what each library may use is written once: a library
# links the libraries its line says it uses, and through them everything
# beneath. Its folder adds only what lies outside the list (Qt, threads,
# system libraries), and only the folder that makes a library sets its links.
#
# At the end of the configure step every library's links are compared with
# its line; a product library linked beyond it, any other target of the
# project linked into it, or a link set from another folder stops the
# configure (test Boundaries.LinksComeFromTheLayers shows it does).

# pelmoran_library(<name> <sources...>): a static library whose headers are
# included by their path from the repository root; one of the libraries
# cmake/Layers.cmake lists, linked to the ones its line names.
# Areas may add their sources later with target_sources(); an empty library
# gets a placeholder so the tree configures while it is being filled.
function(pelmoran_library name)
  get_property(layers GLOBAL PROPERTY PELMORAN_LAYERS)
  if(NOT name IN_LIST layers)
    message(FATAL_ERROR "${name} has no line in cmake/Layers.cmake: give it its folders, "
                        "the libraries it may use and its charter there")
  endif()
  add_library(${name} STATIC ${ARGN} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/empty.cpp)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  get_property(uses GLOBAL PROPERTY PELMORAN_LAYER_${name}_USES)
  target_link_libraries(${name} PUBLIC ${uses})
  pelmoran_precompile(${name})
endfunction()

# Every library a library may include from: itself and, through the ones it
# uses, everything beneath it.
function(pelmoran_layer_closure name out)
  set(result ${name})
  get_property(uses GLOBAL PROPERTY PELMORAN_LAYER_${name}_USES)
  foreach(used IN LISTS uses)
    pelmoran_layer_closure(${used} below)
    list(APPEND result ${below})
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Most of a source's compile time goes to the standard library's headers
# and, on the window side, Qt's, parsed again for every object. With
# PELMORAN_PCH a library parses the common ones once, as a precompiled
# header of its own (a test program is one unit already). Off by default:
# ccache does not cache such compiles unless told to be sloppy, and a build
# without it shows a source that forgets an include.
function(pelmoran_precompile name)
  if(NOT PELMORAN_PCH)
    return()
  endif()
  target_precompile_headers(${name} PRIVATE <algorithm> <cmath> <cstdint> <cstring> <functional>
                            <map> <memory> <optional> <string> <utility> <vector>)
  pelmoran_layer_closure(${name} below)
  if(platform_window IN_LIST below)
    target_precompile_headers(${name} PRIVATE <QImage> <QPointer> <QWidget>)
  endif()
endfunction()

# The problems of one library's link property, appended to `out`.
function(pelmoran_check_links_of name property out)
  get_property(layers GLOBAL PROPERTY PELMORAN_LAYERS)
  get_property(uses GLOBAL PROPERTY PELMORAN_LAYER_${name}_USES)
  get_target_property(links ${name} ${property})
  if(NOT links)
    set(links "")
  endif()
  set(found "")
  set(linked "")
  set(foreign FALSE)
  foreach(link IN LISTS links)
    # Names given to target_link_libraries() in another folder come between
    # ::@(<that folder>) and ::@.
    if(link MATCHES "^::@\\(")
      set(foreign TRUE)
      continue()
    elseif(link STREQUAL "::@")
      set(foreign FALSE)
      continue()
    endif()
    if(link MATCHES "^\\$<LINK_ONLY:(.*)>$")
      set(link "${CMAKE_MATCH_1}")
    endif()
    if(foreign)
      string(APPEND found "${name}: ${link} is linked from another folder; only the folder "
                          "that makes ${name} sets its links\n")
    endif()
    if(link IN_LIST layers)
      list(APPEND linked ${link})
      if(NOT link IN_LIST uses)
        string(APPEND found "${name} links ${link}, which its line in cmake/Layers.cmake "
                            "does not let it use\n")
      endif()
    elseif(TARGET ${link})
      get_target_property(imported ${link} IMPORTED)
      if(NOT imported)
        string(APPEND found "${name} links ${link}, a target of the project outside the "
                            "list of libraries\n")
      endif()
    endif()
  endforeach()
  foreach(used IN LISTS uses)
    if(NOT used IN_LIST linked)
      string(APPEND found "${name} does not link ${used}, which its line names\n")
    endif()
  endforeach()
  set(${out} "${${out}}${found}" PARENT_SCOPE)
endfunction()

function(pelmoran_check_layer_links)
  get_property(layers GLOBAL PROPERTY PELMORAN_LAYERS)
  set(problems "")
  foreach(name IN LISTS layers)
    if(TARGET ${name})
      pelmoran_check_links_of(${name} LINK_LIBRARIES problems)
      pelmoran_check_links_of(${name} INTERFACE_LINK_LIBRARIES problems)
    endif()
  endforeach()
  if(problems)
    # A link given PUBLIC shows in both properties: say it once.
    string(REPLACE "\n" ";" problems "${problems}")
    list(REMOVE_DUPLICATES problems)
    list(JOIN problems "\n" problems)
    message(FATAL_ERROR "Links outside what cmake/Layers.cmake gives each library (a library "
                        "links what its line there names; its folder adds only what lies "
                        "outside the list):\n${problems}")
  endif()
endfunction()

# Once every folder has been read.
cmake_language(DEFER CALL pelmoran_check_layer_links)

# The tests that hold the code to the list of libraries (cmake/Layers.cmake).
# Configuring writes what they need into layers/Layers.txt in the build
# folder: each library's folders, charter and everything it may include, the
# product libraries CMake made, and what every other target that compiles
# sources may include.

get_property(pelmoran_layers GLOBAL PROPERTY PELMORAN_LAYERS)

# Every library target of the tree: those of `dir` and of its subfolders.
function(pelmoran_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    pelmoran_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# A product library: a library with a source of its own outside the tests,
# benchmarks, fuzz targets, build scripts and the program's own folder
# (app/, whose main() the program and its driven twin share).
function(pelmoran_is_product target out)
  set(${out} FALSE PARENT_SCOPE)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE)
    cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    if(NOT source MATCHES "(^|/)(tests|bench|fuzz|cmake)/" AND NOT source MATCHES "^(app|\\.\\.)/")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# The product libraries a target reaches through what it links: the test
# kits and fakes are looked through, the product libraries end the walk.
function(pelmoran_linked_products target out)
  set(result "")
  get_target_property(links ${target} LINK_LIBRARIES)
  foreach(link IN LISTS links)
    if(NOT TARGET ${link})
      continue()
    endif()
    get_target_property(imported ${link} IMPORTED)
    if(imported)
      continue()
    endif()
    if(link IN_LIST pelmoran_layers)
      list(APPEND result ${link})
    else()
      pelmoran_linked_products(${link} more)
      list(APPEND result ${more})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

set(layer_data "")
foreach(name IN LISTS pelmoran_layers)
  get_property(folders GLOBAL PROPERTY PELMORAN_LAYER_${name}_FOLDERS)
  get_property(uses GLOBAL PROPERTY PELMORAN_LAYER_${name}_USES)
  get_property(charter GLOBAL PROPERTY PELMORAN_LAYER_${name}_CHARTER)
  pelmoran_layer_closure(${name} allowed)
  string(APPEND layer_data "set(folders_${name} \"${folders}\")\n"
                           "set(uses_${name} \"${uses}\")\n"
                           "set(charter_${name} [==[${charter}]==])\n"
                           "set(allowed_${name} \"${allowed}\")\n")
endforeach()

pelmoran_collect_targets(${PROJECT_SOURCE_DIR} all_targets)
set(made "")
foreach(target IN LISTS all_targets)
  pelmoran_is_product(${target} product)
  if(product)
    list(APPEND made ${target})
  endif()
endforeach()

# Every other target that compiles sources (test programs, their kits and
# fakes, the program and its driven twin in app/, benchmarks, fuzz targets,
# the simulator's and the generator's programs): it may include the headers
# of the product libraries it reaches through its links, with everything
# beneath them, and headers no library owns (app/, bench/, fuzz/, tests/);
# a tests/ folder's headers only if it is made in, or compiles a source of,
# a tests/, bench/ or fuzz/ folder, so that nothing shipped compiles a
# test's header.
set(programs "")
foreach(target IN LISTS all_targets)
  get_target_property(type ${target} TYPE)
  get_target_property(excluded ${target} EXCLUDE_FROM_ALL)
  if(target IN_LIST made OR excluded
     OR NOT type MATCHES "^(EXECUTABLE|(STATIC|SHARED|MODULE|OBJECT)_LIBRARY)$")
    continue()
  endif()
  pelmoran_linked_products(${target} linked)
  set(allowed "")
  foreach(lib IN LISTS linked)
    pelmoran_layer_closure(${lib} below)
    list(APPEND allowed ${below})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(with_tests FALSE)
  foreach(path IN LISTS dir sources)
    cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY ${dir} NORMALIZE)
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    if(path MATCHES "(^|/)(tests|bench|fuzz)(/|$)")
      set(with_tests TRUE)
    endif()
  endforeach()
  list(APPEND programs ${target})
  string(APPEND layer_data "set(allowed_${target} \"${allowed}\")\n"
                           "set(with_tests_${target} ${with_tests})\n")
endforeach()

file(RELATIVE_PATH source_from_build ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
file(WRITE ${PROJECT_BINARY_DIR}/layers/Layers.txt
     "set(layers \"${pelmoran_layers}\")\n"
     "set(made \"${made}\")\n"
     "set(programs \"${programs}\")\n"
     "set(source_from_build \"${source_from_build}\")\n"
     "${layer_data}")

add_test(NAME Boundaries.EveryLibraryHasItsLine
         COMMAND ${CMAKE_COMMAND} -DDATA=${PROJECT_BINARY_DIR}/layers/Layers.txt
                 -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DGUI=${PELMORAN_GUI}
                 -P ${PROJECT_SOURCE_DIR}/cmake/LayerList.cmake)
set_tests_properties(Boundaries.EveryLibraryHasItsLine PROPERTIES LABELS boundaries)

# A source of the waveform store that includes a header of the instrument
# link above it, which the check must refuse; built only by the test.
add_library(layer_probe_waveform OBJECT EXCLUDE_FROM_ALL
            ${PROJECT_SOURCE_DIR}/cmake/boundary/ReachesAbove.cpp)
target_link_libraries(layer_probe_waveform PRIVATE waveform)

# It reads the build tool's record of the headers each object was compiled
# from; never beside a run that builds in the same folder.
add_test(NAME Boundaries.IncludesFollowTheLayers
         COMMAND ${CMAKE_COMMAND} -DDATA=${PROJECT_BINARY_DIR}/layers/Layers.txt
                 -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBUILD_DIR=${PROJECT_BINARY_DIR}
                 -DMAKE_PROGRAM=${CMAKE_MAKE_PROGRAM} -DGENERATOR=${CMAKE_GENERATOR}
                 -DPROBE_TARGET=layer_probe_waveform -DPROBE_AS=waveform
                 -DPROBE_HEADER=instrument/LinkMessages.h
                 -P ${PROJECT_SOURCE_DIR}/cmake/LayerIncludes.cmake)
# Under another generator it can check nothing: CTest reports it skipped.
set_tests_properties(Boundaries.IncludesFollowTheLayers PROPERTIES
                     RESOURCE_LOCK build_folder LABELS boundaries
                     SKIP_REGULAR_EXPRESSION "SKIPPED: the include check")

# The libraries' links come from the list, and the configure refuses any
# other (cmake/LayerLinks.cmake); this shows that it does, on a small
# project over the same list with a wrong link planted in turn.
add_test(NAME Boundaries.LinksComeFromTheLayers
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                 -DPROJECT=cmake/boundary/links -DWORK_DIR=${PROJECT_BINARY_DIR}/layers/link-probe
                 -P ${PROJECT_SOURCE_DIR}/cmake/ConfigureProbe.cmake)
set_tests_properties(Boundaries.LinksComeFromTheLayers PROPERTIES LABELS boundaries)

# The check that our own functions live in namespaces (cmake/GlobalNames.cmake):
# every product library but the platform layer's, whose framework names are
# global by design, read with nm after the build and in its folders' sources.
# The probe it first checks is one small object built with the rest.
get_property(pelmoran_layers GLOBAL PROPERTY PELMORAN_LAYERS)
set(named_libraries "")
set(named_folders "")
foreach(lib IN LISTS pelmoran_layers)
  if(TARGET ${lib} AND NOT lib MATCHES "^platform")
    list(APPEND named_libraries "$<TARGET_FILE:${lib}>")
    get_property(folders GLOBAL PROPERTY PELMORAN_LAYER_${lib}_FOLDERS)
    list(APPEND named_folders ${folders})
  endif()
endforeach()
list(JOIN named_libraries "," named_arg)
list(JOIN named_folders "," folders_arg)

set(probe_sources cmake/boundary/GlobalFunction.h cmake/boundary/GlobalFunction.cpp)
add_library(name_probe_global OBJECT ${PROJECT_SOURCE_DIR}/cmake/boundary/GlobalFunction.cpp)
target_include_directories(name_probe_global PRIVATE ${PROJECT_SOURCE_DIR})
list(JOIN probe_sources "," probe_sources_arg)
add_test(NAME Boundaries.OwnFunctionsLiveInNamespaces
         COMMAND ${CMAKE_COMMAND} "-DLIBRARIES=${named_arg}" "-DFOLDERS=${folders_arg}"
                 -DNM=${CMAKE_NM} -DPYTHON=${PELMORAN_PYTHON3}
                 -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                 "-DPROBE=$<TARGET_OBJECTS:name_probe_global>"
                 "-DPROBE_SOURCES=${probe_sources_arg}"
                 -P ${PROJECT_SOURCE_DIR}/cmake/GlobalNames.cmake)
# It reads the libraries the build tool writes: never beside a run of it.
set_tests_properties(Boundaries.OwnFunctionsLiveInNamespaces PROPERTIES
                     RESOURCE_LOCK build_folder LABELS boundaries)

# The check that our own functions live in namespaces (cmake/GlobalNames.cmake):
# every product library but the platform layer's, whose framework names are
# global by design, read with nm after the build. The probe it first checks
# is one small object built with the rest.
get_property(pelmoran_layers GLOBAL PROPERTY PELMORAN_LAYERS)
set(named_libraries "")
foreach(lib IN LISTS pelmoran_layers)
  if(TARGET ${lib} AND NOT lib MATCHES "^platform")
    list(APPEND named_libraries "$<TARGET_FILE:${lib}>")
  endif()
endforeach()
list(JOIN named_libraries "," named_arg)

add_library(name_probe_global OBJECT ${PROJECT_SOURCE_DIR}/cmake/boundary/GlobalFunction.cpp)
add_test(NAME Boundaries.OwnFunctionsLiveInNamespaces
         COMMAND ${CMAKE_COMMAND} "-DLIBRARIES=${named_arg}" -DNM=${CMAKE_NM}
                 "-DPROBE=$<TARGET_OBJECTS:name_probe_global>"
                 -P ${PROJECT_SOURCE_DIR}/cmake/GlobalNames.cmake)
# It reads the libraries the build tool writes: never beside a run of it.
set_tests_properties(Boundaries.OwnFunctionsLiveInNamespaces PROPERTIES
                     RESOURCE_LOCK build_folder LABELS boundaries)

# The list of libraries and what each may include (cmake/Layers.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/LayerChecks.cmake)

# The boundaries the build enforces, checked by the test run: a probe source
# that includes a window header is compiled with the own flags of each
# library that may not use the window library (it must stop at the
# window-side guard, platform/window/WindowSide.h) and with the window
# library's (it must build). The probes are built only by the test, never by
# the normal build.
set(fail_probes "")
foreach(lib IN LISTS pelmoran_layers)
  pelmoran_layer_closure(${lib} below)
  if(NOT TARGET ${lib} OR platform_window IN_LIST below)
    continue()
  endif()
  set(probe boundary_probe_${lib})
  add_library(${probe} OBJECT EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/boundary/IncludesWindowHeader.cpp)
  # What the library's users get, and what its own sources are compiled with.
  target_link_libraries(${probe} PRIVATE ${lib})
  target_include_directories(${probe} PRIVATE $<TARGET_PROPERTY:${lib},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${probe} PRIVATE $<TARGET_PROPERTY:${lib},COMPILE_DEFINITIONS>)
  target_compile_options(${probe} PRIVATE $<TARGET_PROPERTY:${lib},COMPILE_OPTIONS>)
  list(APPEND fail_probes ${probe})
endforeach()

set(pass_probes "")
if(TARGET platform_window)
  add_library(boundary_probe_window OBJECT EXCLUDE_FROM_ALL
              ${PROJECT_SOURCE_DIR}/cmake/boundary/IncludesWindowHeader.cpp)
  target_link_libraries(boundary_probe_window PRIVATE platform_window)
  list(APPEND pass_probes boundary_probe_window)
endif()

list(JOIN fail_probes "," fail_arg)
list(JOIN pass_probes "," pass_arg)
add_test(NAME Boundaries.WindowHeadersStayOnTheWindowSide
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DFAIL_TARGETS=${fail_arg}
                 -DPASS_TARGETS=${pass_arg} "-DGUARD_TEXT=platform/window belongs to the window side"
                 -P ${PROJECT_SOURCE_DIR}/cmake/BoundaryProbe.cmake)
# It runs the build tool in the build folder: never beside another such run.
set_tests_properties(Boundaries.WindowHeadersStayOnTheWindowSide PROPERTIES
                     RESOURCE_LOCK build_folder LABELS boundaries)

# Run by CTest (cmake -P): the check of the libraries' links
# (cmake/LayerLinks.cmake) refuses what it must. Configures the project in
# cmake/boundary/links in WORK_DIR with each planted fault, which must stop
# the configure with the line that names it, and without one, which must
# configure.
cmake_minimum_required(VERSION 3.25)
foreach(var SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "LinkProbe.cmake needs -D${var}=...")
  endif()
endforeach()

# plant, then the text the refusal must hold.
set(cases
  "above|waveform links instrument, which its line in cmake/Layers.cmake does not let it use"
  "beside|waveform links platform_transport, which its line"
  "kit|containers links probe_kit, a target of the project outside the list"
  "elsewhere|waveform: containers is linked from another folder"
  "none|")
set(problems "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 plant)
  list(GET case 1 expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/cmake/boundary/links
                          -B ${WORK_DIR} -DPLANT=${plant}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(plant STREQUAL "none")
    if(NOT code EQUAL 0)
      string(APPEND problems "with nothing planted the configure failed:\n${out}\n")
    endif()
  elseif(code EQUAL 0)
    string(APPEND problems "${plant}: the planted link was let through\n")
  else()
    string(REGEX REPLACE "[ \t\n]+" " " flat "${out}")
    string(FIND "${flat}" "${expected}" at)
    if(at EQUAL -1)
      string(APPEND problems "${plant}: refused, but not for the planted link:\n${out}\n")
    else()
      message(STATUS "${plant}: refused, as it must")
    endif()
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()

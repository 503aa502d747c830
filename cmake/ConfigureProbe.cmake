# Run by CTest (cmake -P): a check the configure makes refuses what it must.
# Configures the small project in PROJECT (below SOURCE_DIR) in WORK_DIR with
# each fault its cases.cmake plants (-DPLANT=<name>), which must stop the
# configure with the text that names it, and with none ("none"), which must
# configure. cases.cmake sets `cases`, each <plant>|<text the refusal holds>.
cmake_minimum_required(VERSION 3.25)
foreach(var SOURCE_DIR PROJECT WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ConfigureProbe.cmake needs -D${var}=...")
  endif()
endforeach()

include(${SOURCE_DIR}/${PROJECT}/cases.cmake)
set(problems "")
foreach(case IN LISTS cases)
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} plant)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${case}" ${bar} -1 expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/${PROJECT}
                          -B ${WORK_DIR} -DPLANT=${plant}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(plant STREQUAL "none")
    if(NOT code EQUAL 0)
      string(APPEND problems "with nothing planted the configure failed:\n${out}\n")
    endif()
  elseif(code EQUAL 0)
    string(APPEND problems "${plant}: the planted fault was let through\n")
  else()
    string(REGEX REPLACE "[ \t\n]+" " " flat "${out}")
    string(FIND "${flat}" "${expected}" at)
    if(at EQUAL -1)
      string(APPEND problems "${plant}: refused, but not for the planted fault:\n${out}\n")
    else()
      message(STATUS "${plant}: refused, as it must")
    endif()
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()

# Run by CTest (cmake -P): the functions of our own code live in a
# namespace (HACKING.md, "Names"). Names the functions each product library
# outside the platform layer defines in the global namespace (class members,
# namespaced and anonymous-namespace functions are not global) and fails on
# any name not in the allow-list below, from two readings:
# - nm of the library: every function the compiler emitted, external or
#   file-static, those a macro makes among them. Weak symbols (inline
#   functions, the platform headers' among them) are not read.
# - the library's folders' sources (scripts/check_global_functions.py): every
#   definition written outside a namespace, static and inline ones too, which
#   an optimised object may hold no symbol of.
#
# First a probe proves the check bites: PROBE, an object of PROBE_SOURCES,
# which define a plain, a static, an inline and a template global function
# beside namespaced, hidden, member and operator ones. nm must find the plain
# one, the sources all four, and together nothing else.
cmake_minimum_required(VERSION 3.25)
foreach(var LIBRARIES FOLDERS NM PROBE PROBE_SOURCES PYTHON SOURCE_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "GlobalNames.cmake needs -D${var}=...")
  endif()
endforeach()

# Global names the framework's rules require outside the platform layer.
# None today: the framework's own names live in the platform layer, and the
# window procedures and hooks we hand it go as pointers, which a function
# in any namespace gives.
set(allowed "")

# file -> the names of the global functions it defines.
function(global_functions file out)
  # grep only thins the listing (it finds nothing in a clean library).
  execute_process(COMMAND ${NM} --defined-only -P ${file}
                  COMMAND grep -E "^_ZL?[0-9]"
                  RESULTS_VARIABLE codes OUTPUT_VARIABLE listing ERROR_VARIABLE error)
  list(GET codes 0 code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "nm ${file} failed: ${error}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(found "")
  foreach(line IN LISTS lines)
    # _Z<length><name>...: a function of the global namespace; _ZL the same
    # with internal linkage. Namespaces and classes mangle as _ZN...
    if(line MATCHES "^(_ZL?([0-9]+)[^ ]*) [Tt] ")
      set(symbol ${CMAKE_MATCH_1})
      set(length ${CMAKE_MATCH_2})
      string(REGEX REPLACE "^_ZL?[0-9]+" "" rest "${symbol}")
      string(SUBSTRING "${rest}" 0 ${length} name)
      # Names with two underscores are the compiler's and the standard
      # library's (static constructors, gthread wrappers of an unoptimised
      # build), never ours.
      if(NOT name MATCHES "^__")
        list(APPEND found "${name}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# places (a ;-list of files and folders below SOURCE_DIR) -> "file:line: name"
# for each global function defined in their sources.
function(global_definitions places out)
  execute_process(COMMAND ${PYTHON} ${SOURCE_DIR}/scripts/check_global_functions.py
                          ${SOURCE_DIR} ${places}
                  RESULT_VARIABLE code OUTPUT_VARIABLE listing ERROR_VARIABLE error)
  if(NOT code MATCHES "^[01]$")
    message(FATAL_ERROR "check_global_functions.py failed (${code}): ${error}")
  endif()
  string(REGEX REPLACE "\n$" "" listing "${listing}")
  string(REPLACE "\n" ";" found "${listing}")
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(planted PlantedGlobalFunction PlantedStaticFunction PlantedInlineFunction
            PlantedTemplateFunction)
global_functions(${PROBE} probe_symbols)
string(REPLACE "," ";" probe_sources "${PROBE_SOURCES}")
global_definitions("${probe_sources}" probe_definitions)
set(probe_names "")
foreach(definition IN LISTS probe_definitions)
  string(REGEX REPLACE ".*: " "" name "${definition}")
  list(APPEND probe_names ${name})
endforeach()
set(unplanted ${probe_symbols})
list(REMOVE_ITEM unplanted ${planted})
list(SORT probe_names)
set(expected ${planted})
list(SORT expected)
if(NOT "PlantedGlobalFunction" IN_LIST probe_symbols OR unplanted
   OR NOT probe_names STREQUAL expected)
  message(FATAL_ERROR "The probe should show PlantedGlobalFunction by nm of ${PROBE} and "
                      "${planted} by its sources, nothing else; nm found "
                      "'${probe_symbols}', the sources '${probe_definitions}'")
endif()

set(failures "")
string(REPLACE "," ";" libraries "${LIBRARIES}")
foreach(library IN LISTS libraries)
  global_functions(${library} names)
  foreach(name IN LISTS names)
    if(NOT name IN_LIST allowed)
      get_filename_component(file ${library} NAME)
      string(APPEND failures "  ${file}: ${name}\n")
    endif()
  endforeach()
endforeach()
string(REPLACE "," ";" folders "${FOLDERS}")
global_definitions("${folders}" definitions)
foreach(definition IN LISTS definitions)
  string(REGEX REPLACE ".*: " "" name "${definition}")
  if(NOT name IN_LIST allowed)
    string(APPEND failures "  ${definition}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "Functions in the global namespace outside the platform layer "
                      "(put them in their folder's namespace):\n${failures}")
endif()

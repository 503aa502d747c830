# Run by CTest (cmake -P): the functions of our own code live in a
# namespace (HACKING.md, "Names"). Lists, with nm, the functions each
# product library outside the platform layer defines in the global
# namespace (external and file-static ones alike; class members, namespaced
# and anonymous-namespace functions are not global) and fails on any name
# not in the allow-list below. Only the library's own definitions count:
# inline functions (the platform headers' among them, which an unoptimised
# build emits into every object that calls them) are weak symbols and are
# not read, so a global inline function of one of our headers can slip
# past; every other definition is seen.
#
# First a probe proves the check bites: PROBE (an object defining one global
# function beside a namespaced, a hidden and a member one) must yield
# exactly PlantedGlobalFunction.
cmake_minimum_required(VERSION 3.25)
foreach(var LIBRARIES NM PROBE)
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

global_functions(${PROBE} probe_found)
if(NOT probe_found STREQUAL "PlantedGlobalFunction")
  message(FATAL_ERROR "The probe ${PROBE} should show PlantedGlobalFunction alone, "
                      "the check found: '${probe_found}'")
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
if(failures)
  message(FATAL_ERROR "Functions in the global namespace outside the platform layer "
                      "(put them in their folder's namespace):\n${failures}")
endif()

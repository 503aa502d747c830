# The silencing of GCC 12's false std::string warnings where they fire
# (PELMORAN_GCC12_STRING_WARNINGS in cmake/Pelmoran.cmake): each entry is
# <target>|<source below the top folder, or * for the whole target>|<warning>.
# Deferred to the end of the configure, when every target is made.
#
# An entry that no longer matches would silence nothing, silently, and keep
# its reason beside it for nothing: a source that does not exist, or is not
# one of its target's, stops the configure, and so does a target the
# configure did not make when it makes them all (windows and tests on); a
# configure that leaves some out (no windows, no tests) skips theirs. Test
# Build.StaleWarningEntriesStopTheConfigure shows it refuses each kind.
function(pelmoran_silence_gcc12_string_warnings)
  set(gcc12 "$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>")
  set(every_target_made OFF)
  if(PELMORAN_GUI AND BUILD_TESTING)
    set(every_target_made ON)
  endif()
  set(stale "")
  foreach(entry IN LISTS PELMORAN_GCC12_STRING_WARNINGS)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 target)
    list(GET fields 1 source)
    list(GET fields 2 warning)
    set(path "")
    if(NOT source STREQUAL "*")
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR} NORMALIZE
                 OUTPUT_VARIABLE path)
      if(NOT EXISTS ${path})
        string(APPEND stale "  ${entry}: there is no ${source}\n")
        continue()
      endif()
    endif()
    if(NOT TARGET ${target})
      if(every_target_made)
        string(APPEND stale "  ${entry}: the configure makes no target ${target}\n")
      endif()
      continue()
    endif()
    if(source STREQUAL "*")
      target_compile_options(${target} PRIVATE "$<${gcc12}:-Wno-${warning}>")
      continue()
    endif()
    get_target_property(target_dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(found OFF)
    foreach(s IN LISTS sources)
      cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${target_dir} NORMALIZE OUTPUT_VARIABLE s)
      if(s STREQUAL path)
        set(found ON)
        break()
      endif()
    endforeach()
    if(NOT found)
      string(APPEND stale "  ${entry}: ${source} is not a source of ${target}\n")
      continue()
    endif()
    set_property(SOURCE ${path} TARGET_DIRECTORY ${target}
                 APPEND PROPERTY COMPILE_OPTIONS "$<${gcc12}:-Wno-${warning}>")
    # GCC takes the warnings inside a precompiled header as that header was
    # compiled, whatever the source's own options say.
    set_property(SOURCE ${path} TARGET_DIRECTORY ${target} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
  endforeach()
  if(stale)
    message(FATAL_ERROR "Stale entries of PELMORAN_GCC12_STRING_WARNINGS (cmake/Pelmoran.cmake): "
                        "mend or drop each\n${stale}")
  endif()
endfunction()

# pelmoran_add_program_files(<target>): at each build, the files the program
# ships are copied beside <target>'s file, where it finds them (as it finds
# them in <prefix>/share/pelmoran/ once installed, cmake/Install.cmake): the
# resources (pelmoran.pmr and the pictures in art/) and the program folder's
# files (resources/program/: the language files and the help pages). The
# language profile is copied only when missing, so the language a user chose
# survives a rebuild.
set(PELMORAN_PROGRAM_FILES_DIR ${CMAKE_CURRENT_LIST_DIR}/program CACHE INTERNAL "")

function(pelmoran_add_program_files target)
  get_target_property(dest ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT dest)
    set(dest ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  # A target of its own, run at every build: an edited file is copied even
  # when the program is not linked again.
  add_custom_target(${target}_program_files ALL
    COMMAND ${CMAKE_COMMAND} -D SOURCE=${PELMORAN_PROGRAM_FILES_DIR} -D DEST=${dest}
            -P ${PELMORAN_PROGRAM_FILES_DIR}/../CopyProgramFiles.cmake
    COMMENT "Copying the program's files beside ${target}")
  add_dependencies(${target} ${target}_program_files)
endfunction()

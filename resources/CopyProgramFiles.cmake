# Run by pelmoran_add_program_files(): copies SOURCE's tree (the program
# folder's files) and the resources beside it (pelmoran.pmr, art/) into DEST;
# the language profile only when DEST has none yet.
get_filename_component(resources ${SOURCE} DIRECTORY)

function(copy_into_dest from relative)
  get_filename_component(dir ${DEST}/${relative} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(COPY_FILE ${from}/${relative} ${DEST}/${relative} ONLY_IF_DIFFERENT)
endfunction()

file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(file IN LISTS files)
  if(file STREQUAL "Languages/Multilanuage.INI" AND EXISTS ${DEST}/${file})
    continue()
  endif()
  copy_into_dest(${SOURCE} ${file})
endforeach()
file(GLOB art RELATIVE ${resources} ${resources}/art/*)
foreach(file IN LISTS art ITEMS pelmoran.pmr)
  copy_into_dest(${resources} ${file})
endforeach()
file(MAKE_DIRECTORY ${DEST}/Equations)

# Run as a test (app/tests): the shipped program PROGRAM carries neither the
# tests' driver nor a path of the machine it was built on (SOURCE_DIR, the
# checkout, and BINARY_DIR, the build folder): copied or installed anywhere,
# it finds its files from its own folder.
set(forbidden PELMORAN_DRIVE)
foreach(path IN ITEMS ${SOURCE_DIR} ${BINARY_DIR})
  string(REGEX REPLACE "([][+.*?()^$|\\\\])" "\\\\\\1" escaped "${path}")
  list(APPEND forbidden "${escaped}")
endforeach()
list(JOIN forbidden "|" pattern)
file(STRINGS ${PROGRAM} hits REGEX "${pattern}")
if(hits)
  list(JOIN hits "\n  " shown)
  message(FATAL_ERROR "${PROGRAM} holds what it must not ship:\n  ${shown}")
endif()
message(STATUS "${PROGRAM}: no driver, no path of the build machine")

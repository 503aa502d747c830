# Message and control ids are passed by their names (waveform/MessageIds.h,
# each dialog's enum Control), never as numbers: the scan of the product's
# sources must find none, and must find the ones planted in its fixture.
find_program(PELMORAN_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(PELMORAN_PYTHON3 NAMES python3)
if(PELMORAN_PYTHON3)
  add_test(NAME Sources.IdsArePassedByName
           COMMAND ${PELMORAN_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/check_bare_ids.py
                   ${PROJECT_SOURCE_DIR})
  add_test(NAME Sources.BareIdCheckFindsAPlantedOne
           COMMAND ${PELMORAN_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/check_bare_ids.py
                   ${PROJECT_SOURCE_DIR}/scripts/tests)
  # Exactly the five planted calls, each by file and line, and the failure.
  set(planted "PlantedBareIds.cpp:4: ShowText\\(\\.\\.\\. 316 \\.\\.\\.\\)[^\n]*\n")
  string(APPEND planted "PlantedBareIds.cpp:5: Enable\\(\\.\\.\\. 1222 [^\n]*\n")
  string(APPEND planted "PlantedBareIds.cpp:6: CheckRadioButton\\(\\.\\.\\. 0x4D2 [^\n]*\n")
  string(APPEND planted "PlantedBareIds.cpp:7: ShowText\\(\\.\\.\\. 329 [^\n]*\n")
  string(APPEND planted "PlantedBareIds.cpp:9: SendDlgItemMessage\\(\\.\\.\\. 1000 [^\n]*\n")
  string(APPEND planted "5 bare id\\(s\\)")
  set_tests_properties(Sources.BareIdCheckFindsAPlantedOne PROPERTIES
                       PASS_REGULAR_EXPRESSION "^${planted}")
  set_tests_properties(Sources.IdsArePassedByName Sources.BareIdCheckFindsAPlantedOne
                       PROPERTIES LABELS sources)
endif()

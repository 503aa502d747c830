# Message, control and command ids are passed by their names
# (waveform/MessageIds.h; resources/inventory.txt through
# shell/base/ResourceIds.h), never as numbers: the scan of the product's
# sources must find none, and must find each one planted in its fixture, one
# of every kind of call it reads. python3 is found by cmake/Pelmoran.cmake.
add_test(NAME Sources.IdsArePassedByName
         COMMAND ${PELMORAN_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/check_bare_ids.py
                 ${PROJECT_SOURCE_DIR})
add_test(NAME Sources.BareIdCheckFindsAPlantedOne
         COMMAND ${PELMORAN_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/check_bare_ids.py
                 ${PROJECT_SOURCE_DIR}/scripts/tests)
# Exactly the planted calls, each by file and line, and the failure.
set(planted "")
foreach(finding
    "4: ShowText\\(\\.\\.\\. 316 "
    "5: Enable\\(\\.\\.\\. 1222 "
    "6: CheckRadioButton\\(\\.\\.\\. 0x4D2 "
    "7: ShowText\\(\\.\\.\\. 329 "
    "9: SendDlgItemMessage\\(\\.\\.\\. 1000 "
    "22: ON_COMMAND\\(\\.\\.\\. 32850 "
    "23: ON_UPDATE_COMMAND_UI\\(\\.\\.\\. 32850 "
    "24: ON_COMMAND_RANGE\\(\\.\\.\\. 32819 "
    "25: ON_UPDATE_COMMAND_UI_RANGE\\(\\.\\.\\. 32820 "
    "29: CheckItem\\(\\.\\.\\. 32850 "
    "30: EnterLineMode\\(\\.\\.\\. 32851 "
    "31: CheckMenuItem\\(\\.\\.\\. 32851 "
    "32: SetButtonToolTip\\(\\.\\.\\. 32899 "
    "33: SendMessage\\(\\.\\.\\. 33001 "
    "38: FRAME\\(\\.\\.\\. 32840 ")
  string(APPEND planted "PlantedBareIds.cpp:${finding}[^\n]*\n")
endforeach()
string(APPEND planted "15 bare id\\(s\\)")
set_tests_properties(Sources.BareIdCheckFindsAPlantedOne PROPERTIES
                     PASS_REGULAR_EXPRESSION "^${planted}")
set_tests_properties(Sources.IdsArePassedByName Sources.BareIdCheckFindsAPlantedOne
                     PROPERTIES LABELS sources)

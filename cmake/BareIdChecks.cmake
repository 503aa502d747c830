# Message, control and command ids are passed by their names
# (waveform/MessageIds.h; resources/inventory.txt through
# shell/base/ResourceIds.h), never as numbers: the scan of the product's
# sources must find none, and must find each one planted in its fixture, one
# of every kind of place it reads (a call whose declaration is in the
# program or in the fixture, a macro, a table's entry, an id inside another
# call), with the product's declarations read too. python3 is found by
# cmake/Pelmoran.cmake.
add_test(NAME Sources.IdsArePassedByName
         COMMAND ${PELMORAN_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/check_bare_ids.py
                 ${PROJECT_SOURCE_DIR})
add_test(NAME Sources.BareIdCheckFindsAPlantedOne
         COMMAND ${PELMORAN_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/check_bare_ids.py
                 --declarations ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/scripts/tests)
# Exactly the planted ones, each by file and line, and the failure.
set(planted "")
foreach(finding
    "4: ShowText\\(\\.\\.\\. 316 "
    "5: Enable\\(\\.\\.\\. 1222 "
    "6: CheckRadioButton\\(\\.\\.\\. 0x4D2 "
    "7: ShowText\\(\\.\\.\\. 329 "
    "9: SendDlgItemMessage\\(\\.\\.\\. 1000 "
    "23: ON_COMMAND\\(\\.\\.\\. 32850 "
    "24: ON_UPDATE_COMMAND_UI\\(\\.\\.\\. 32850 "
    "25: ON_COMMAND_RANGE\\(\\.\\.\\. 32819 "
    "26: ON_UPDATE_COMMAND_UI_RANGE\\(\\.\\.\\. 32820 "
    "31: CheckItem\\(\\.\\.\\. 32850 "
    "32: EnterLineMode\\(\\.\\.\\. 32851 "
    "33: CheckMenuItem\\(\\.\\.\\. 32851 "
    "34: SetButtonToolTip\\(\\.\\.\\. 32899 "
    "35: SendMessage\\(\\.\\.\\. 33001 "
    "45: ShowMessageById\\(\\.\\.\\. 612 "
    "46: ShowShellMessage\\(\\.\\.\\. 302 "
    "47: ShowPlantedMessage\\(\\.\\.\\. 313 "
    "51: refuse\\(\\.\\.\\. 613 "
    "53: ShowPlantedWarning\\(\\.\\.\\. 329 "
    "60: PLANTED_ON_PICK\\(\\.\\.\\. 32852 "
    "62: PLANTED_TELL\\(\\.\\.\\. 316 "
    "70: X\\(\\.\\.\\. 32883 "
    "72: FRAME\\(\\.\\.\\. 32840 "
    "86: SendMessage\\(\\.\\.\\. 32850 "
    "87: SendMessage\\(\\.\\.\\. 32851 "
    "89: ShowText\\(\\.\\.\\. 318 ")
  string(APPEND planted "PlantedBareIds.cpp:${finding}[^\n]*\n")
endforeach()
string(APPEND planted "26 bare id\\(s\\)")
set_tests_properties(Sources.BareIdCheckFindsAPlantedOne PROPERTIES
                     PASS_REGULAR_EXPRESSION "^${planted}")
set_tests_properties(Sources.IdsArePassedByName Sources.BareIdCheckFindsAPlantedOne
                     PROPERTIES LABELS sources)

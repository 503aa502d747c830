# The CI steps' own checks that could pass with nothing checked:
# scripts/gtest_ran.py says whether a filtered test run (scripts/steps.sh,
# run_gtest) ran each test its filter names. python3 is found by
# cmake/Pelmoran.cmake.
add_test(NAME Scripts.AFilteredRunMustRunWhatItNames
         COMMAND ${PELMORAN_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/gtest_ran_test.py)
set_tests_properties(Scripts.AFilteredRunMustRunWhatItNames PROPERTIES LABELS scripts)

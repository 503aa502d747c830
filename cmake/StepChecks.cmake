# The CI steps' own checks that could pass with nothing checked:
# scripts/gtest_ran.py says whether a filtered test run (scripts/steps.sh,
# run_gtest) ran each test its filter names; scripts/ci_guards_test.py runs
# the guards of this tree's scripts/steps.sh and .ci/run (a step missing
# what it needs, a ctest run selecting nothing or skipping unseen, a
# filtered run running less than its filter names, CI set for the run),
# reads the steps for tests run past those guards, runs the steps that
# select tests against a stand-in of this tree's tests, and shows each
# guard taken out is caught. python3 is found by cmake/Pelmoran.cmake.
add_test(NAME Scripts.AFilteredRunMustRunWhatItNames
         COMMAND ${PELMORAN_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/gtest_ran_test.py)
add_test(NAME Scripts.TheCiGuardsFailWhatTheyGuardAgainst
         COMMAND ${PELMORAN_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/ci_guards_test.py
                 ${PROJECT_SOURCE_DIR})
set_tests_properties(Scripts.AFilteredRunMustRunWhatItNames
                     Scripts.TheCiGuardsFailWhatTheyGuardAgainst PROPERTIES LABELS scripts)

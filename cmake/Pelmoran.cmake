# Shared build settings and the test helper every folder uses (the
# libraries are made by pelmoran_library(), cmake/LayerLinks.cmake).
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)
include(GoogleTest)

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# The framework's window classes hide their base's Create with a Create of
# their own, as the framework has them; callers use the derived form.
add_compile_options($<$<CXX_COMPILER_ID:Clang>:-Wno-overloaded-virtual>)
if(PELMORAN_WERROR)
  add_compile_options(-Werror)
endif()

# GCC 12 at -O2 and above warns inside the standard library's inlined
# copies (std::string's above all) where nothing overlaps, nothing is
# uninitialised and nothing overflows (GCC bugs 105329, 105651, 106199;
# fixed in GCC 13). Silenced for that compiler only, and only where it
# fires: each entry is <target>|<source, or * for the whole target>|<warning>,
# a whole target for a test program, whose sources compile as one unit. An
# entry that no longer matches stops the configure (cmake/Gcc12Warnings.cmake).
set(PELMORAN_GCC12_STRING_WARNINGS
  "platform|platform/win/CrtFormat.cpp|restrict"
  "platform|platform/win/PrivateProfile.cpp|restrict"
  "platform|platform/afx/CrtScan.cpp|restrict"
  "platform|platform/afx/CrtScan.cpp|maybe-uninitialized"
  "resgen|resources/gen/WriteListing.cpp|restrict"
  "sim|sim/SimGenerator.cpp|restrict"
  "tools|tools/EquationDrawSimple.cpp|restrict"
  "files_csv_writer_fuzz_replay|fuzz/files/csv_writer_fuzz.cpp|restrict"
  "vxi11_client_fuzz_replay|fuzz/visa/Vxi11ClientFuzz.cpp|stringop-overflow"
  "instrument_tests|*|restrict"
  "parser_tests|*|restrict"
  "shell_tests|*|restrict"
  "sim_tests|*|restrict"
  "tools_tests|*|restrict"
  "waveform_files_tests|*|restrict"
  "waveform_view_tests|*|restrict")
include(${CMAKE_CURRENT_LIST_DIR}/Gcc12Warnings.cmake)
cmake_language(DEFER CALL pelmoran_silence_gcc12_string_warnings)
if(BUILD_TESTING)
  add_test(NAME Build.StaleWarningEntriesStopTheConfigure
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                   -DPROJECT=cmake/boundary/warnings
                   -DWORK_DIR=${PROJECT_BINARY_DIR}/warning-table-probe
                   -P ${PROJECT_SOURCE_DIR}/cmake/ConfigureProbe.cmake)
  set_tests_properties(Build.StaleWarningEntriesStopTheConfigure PROPERTIES LABELS build)
endif()

# The checks of the sources (scripts/check_*.py, run as tests) need python3,
# a listed package (scripts/packages.txt): without it they could not run, so
# the configure stops rather than leave them out.
if(BUILD_TESTING)
  find_program(PELMORAN_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
  find_program(PELMORAN_PYTHON3 NAMES python3)
  if(NOT PELMORAN_PYTHON3)
    message(FATAL_ERROR "python3 not found: the tests' checks of the sources run on it "
                        "(scripts/packages.txt lists it; scripts/setup.sh installs the list)")
  endif()
endif()

# Rebuilds of several checkouts share one compiler cache where there is one.
find_program(PELMORAN_CCACHE ccache)
if(PELMORAN_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${PELMORAN_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${PELMORAN_CCACHE})
endif()
if(PELMORAN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# pelmoran_test(<name> SOURCES <files...> LIBS <targets...> [GUI])
# One GoogleTest executable registered with CTest. GUI tests run on Qt's
# offscreen platform and bring their own main (QApplication).
function(pelmoran_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # A test program's sources share their heavy headers (the test framework,
  # Qt); compiled as one unit they are parsed once.
  if(PELMORAN_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  if(NOT T_GUI)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  if(PELMORAN_CORE_FOLDER)
    add_dependencies(core_tests ${name})
    file(APPEND ${PELMORAN_CORE_TEST_LIST} "${name}\n")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${name}")
endfunction()

# The distribution's hardening for the optimised (Release) build, which the
# package is made from and the tests run on, so they test what ships:
# fortify, the stack protector, format checks, relro and bind-now, as
# dpkg-buildflags gives them with all hardening features (PIE is the
# compiler's default). Its optimisation and debug flags are left out (the
# build type chooses those), and its reproducible-build path mapping too: it
# names the folder dpkg-buildflags ran in. Sanitizer and fuzz builds are not
# optimised builds and keep their own flags. The benchmarks' own code is
# built without them (pelmoran_plain_flags() before bench/): they time the
# shipped libraries against anchors built as their users build them.
option(PELMORAN_DISTRIBUTION_FLAGS "Harden the Release build as the distribution does" ON)
find_program(PELMORAN_DPKG_BUILDFLAGS dpkg-buildflags)
foreach(kind C_FLAGS CXX_FLAGS EXE_LINKER_FLAGS SHARED_LINKER_FLAGS MODULE_LINKER_FLAGS)
  set(PELMORAN_PLAIN_${kind}_RELEASE "${CMAKE_${kind}_RELEASE}")
endforeach()
macro(pelmoran_plain_flags)
  foreach(kind C_FLAGS CXX_FLAGS EXE_LINKER_FLAGS SHARED_LINKER_FLAGS MODULE_LINKER_FLAGS)
    set(CMAKE_${kind}_RELEASE "${PELMORAN_PLAIN_${kind}_RELEASE}")
  endforeach()
endmacro()
if(PELMORAN_DISTRIBUTION_FLAGS AND PELMORAN_DPKG_BUILDFLAGS AND NOT PELMORAN_SANITIZE
   AND CMAKE_BUILD_TYPE STREQUAL "Release")
  function(pelmoran_distribution_flags kind out)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-all"
              "DEB_${kind}_MAINT_STRIP=-g -O2" ${PELMORAN_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${flags}" PARENT_SCOPE)
  endfunction()
  pelmoran_distribution_flags(CPPFLAGS cppflags)
  pelmoran_distribution_flags(CFLAGS cflags)
  pelmoran_distribution_flags(CXXFLAGS cxxflags)
  pelmoran_distribution_flags(LDFLAGS ldflags)
  string(APPEND CMAKE_C_FLAGS_RELEASE " ${cppflags} ${cflags}")
  string(APPEND CMAKE_CXX_FLAGS_RELEASE " ${cppflags} ${cxxflags}")
  foreach(kind EXE SHARED MODULE)
    string(APPEND CMAKE_${kind}_LINKER_FLAGS_RELEASE " ${ldflags}")
  endforeach()
  message(STATUS "Distribution flags: ${cppflags} ${cxxflags} ${ldflags}")
endif()

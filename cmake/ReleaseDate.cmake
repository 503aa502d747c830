# PELMORAN_RELEASE_DATE (YYYY-MM-DD): the day this version was released,
# which the manual pages carry beside the version. It is the date of the
# newest entry of the package's changelog, where Debian keeps a release's
# date, so it is written once and a build never depends on when it ran.
set(changelog ${PROJECT_SOURCE_DIR}/cmake/package/changelog.Debian)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} trailers REGEX "^ -- ")
list(GET trailers 0 newest)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT newest MATCHES "  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "${changelog}: no date in \"${newest}\"")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
list(FIND months ${CMAKE_MATCH_2} month)
if(month LESS 0)
  message(FATAL_ERROR "${changelog}: no month in \"${newest}\"")
endif()
math(EXPR month "${month} + 1")
foreach(part day month)  # two digits each
  string(LENGTH ${${part}} digits)
  if(digits EQUAL 1)
    set(${part} 0${${part}})
  endif()
endforeach()
set(PELMORAN_RELEASE_DATE ${year}-${month}-${day})

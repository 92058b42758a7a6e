# Every test ctest knows has a name that stays the same from one build to the
# next and says what it tests: only name characters, so no printed parameter
# (byte dumps, addresses, spaces) in it, and no parameterised case known only
# by its number.
#   cmake -DCTEST=... -DBUILD_DIR=... -P test_names.cmake
execute_process(COMMAND ${CTEST} --test-dir ${BUILD_DIR} -N
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest -N failed (${result}): ${errors}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*" lines "${listing}")
set(bad "")
set(parameterised FALSE)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${line}")
  if(name MATCHES "/")
    set(parameterised TRUE)
  endif()
  # Letters, digits, '_', '.' and '/', and a typed case's type in <>.
  if(NOT name MATCHES "^[A-Za-z0-9_./]+(<[A-Za-z0-9_:]+>)?$" OR name MATCHES "/[0-9]+$")
    string(APPEND bad "\n  ${name}")
  endif()
endforeach()
if(NOT parameterised)
  message(FATAL_ERROR "no parameterised case in the listing: ${listing}")
endif()
if(bad)
  message(FATAL_ERROR "test names that change between builds or say nothing:${bad}")
endif()

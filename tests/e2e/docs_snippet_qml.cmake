# A QML snippet of the reference in Qt's qml tool, offscreen, against the
# module in the build: it must print EXPECT and leave no warning (a property
# that is not there, a picture that cannot be read, a failed import).
#   cmake -DQML=... -DIMPORT=build/qml -DFILE=snippet.qml -DEXPECT=text
#         [-DSANITIZE_ENV=VAR=value;...] -P docs_snippet_qml.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QML_IMPORT_PATH=${IMPORT}
          ${SANITIZE_ENV} timeout 60 ${QML} ${FILE}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
message(STATUS "${all}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the qml tool failed (${rc})")
endif()
string(FIND "${all}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the snippet did not print \"${EXPECT}\"")
endif()
# QML's warnings name where they arise ("url:line:col: ..."), in the
# snippet or in the module's own files; others say what they are.
string(REGEX MATCH "[^\n]*(:[0-9]+:[0-9]+: |[Ww]arning|[Ee]rror)[^\n]*" warning "${all}")
if(warning)
  message(FATAL_ERROR "the snippet warns: ${warning}")
endif()

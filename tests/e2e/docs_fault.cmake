# The reference's Doxygen run over a copy of the public headers, first as
# they are (it must pass), then with one FAULT put in KestroBarWidget.h (it
# must fail, naming the fault):
#   undocumented     margin() loses its documentation
#   broken_link      a link names a property that is not there
#   missing_snippet  a snippet names a block its file does not have
#   cmake -DFAULT=... -DBUILD_DIR=... -DSOURCE_DIR=... -DDOXYGEN=... -DDOXYQML=...
#         -DWORK_DIR=... -P docs_fault.cmake
if(FAULT STREQUAL "undocumented")
  set(from "    /// Columns at each end of the pictures drawn unstretched (#margin).\n")
  set(to "")
  set(expect "margin[^\n]*is not documented")
elseif(FAULT STREQUAL "broken_link")
  set(from "/// Whether the bar animates (#animated).")
  set(to "/// Whether the bar animates (#animatedd).")
  set(expect "'animatedd' could not be resolved")
elseif(FAULT STREQUAL "missing_snippet")
  set(from "\\snippet widgets_snippet.cpp swap")
  set(to "\\snippet widgets_snippet.cpp swapped")
  set(expect "swapped[^\n]*snippet")
else()
  message(FATAL_ERROR "unknown fault ${FAULT}")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
set(include ${WORK_DIR}/include/KestroProgress)
file(GLOB headers ${SOURCE_DIR}/widgets/KestroProgress/*.h)
file(COPY ${headers} ${BUILD_DIR}/widgets/KestroProgress/KestroProgressVersion.h
     DESTINATION ${include})

# Doxygen with the build's settings, reading the copy.
file(WRITE ${WORK_DIR}/Doxyfile "@INCLUDE = ${BUILD_DIR}/docs/reference/Doxyfile
INPUT = ${SOURCE_DIR}/docs/reference/pages ${include} \\
        ${SOURCE_DIR}/quick/KestroProgressBar.qml ${SOURCE_DIR}/quick/KestroAniProgressBar.qml
STRIP_FROM_INC_PATH = ${WORK_DIR}/include
OUTPUT_DIRECTORY = ${WORK_DIR}/out
GENERATE_QHP = NO
GENERATE_TAGFILE =
")
function(run_doxygen result output)
  file(REMOVE_RECURSE ${WORK_DIR}/out)
  file(MAKE_DIRECTORY ${WORK_DIR}/out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DOXYQML=${DOXYQML} ${DOXYGEN} ${WORK_DIR}/Doxyfile
                  WORKING_DIRECTORY ${WORK_DIR}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${rc} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

run_doxygen(rc out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the copy of the headers as they are does not pass:\n${out}")
endif()

file(READ ${include}/KestroBarWidget.h text)
string(FIND "${text}" "${from}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "KestroBarWidget.h no longer has the text this test changes: ${from}")
endif()
string(REPLACE "${from}" "${to}" text "${text}")
file(WRITE ${include}/KestroBarWidget.h "${text}")

run_doxygen(rc out)
message(STATUS "with the fault:\n${out}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the reference built with the fault ${FAULT}")
endif()
if(NOT out MATCHES "${expect}")
  message(FATAL_ERROR "the reference failed, but not on the fault (${expect})")
endif()

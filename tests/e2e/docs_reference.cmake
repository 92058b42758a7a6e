# Builds the reference in the build tree (Doxygen fails on any warning), then
# reads it back with CHECK.
#   cmake -DBUILD_DIR=... -DPYTHON=... -DHTML=... -DQCH=... -DCHECK=... -P docs_reference.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target pd_reference
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the reference does not build without warnings")
endif()
execute_process(COMMAND ${PYTHON} ${CHECK} ${HTML} ${QCH} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the reference lacks what it should hold")
endif()

# Qt Assistant takes the help file: registered into a collection of its own
# (made empty by the help generator), it is listed there under its namespace.
if(ASSISTANT AND QHELPGENERATOR)
  set(work ${BUILD_DIR}/tests/docs_reference_assistant)
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work})
  file(WRITE ${work}/empty.qhcp [[<?xml version="1.0" encoding="UTF-8"?>
<QHelpCollectionProject version="1.0"><docFiles><register/></docFiles></QHelpCollectionProject>
]])
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${QHELPGENERATOR} ${work}/empty.qhcp -o ${work}/collection.qhc
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the help generator made no collection")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            timeout 60 ${ASSISTANT} -collectionFile ${work}/collection.qhc -register ${QCH}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "assistant: ${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Qt Assistant did not register the help file")
  endif()
  execute_process(
    COMMAND ${PYTHON} -c "import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute('SELECT Name FROM NamespaceTable').fetchall()
assert any(r[0].startswith('org.kestro.kestroprogress.') for r in rows), rows"
            ${work}/collection.qhc
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Qt Assistant's collection does not list the reference")
  endif()
endif()

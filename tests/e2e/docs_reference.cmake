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

# Installs the library and the QML module into a scratch prefix, then
# configures and builds the Qt Quick example against Qt alone and runs it
# offscreen for a moment with the module found under the prefix.
#   cmake -DBUILD_DIR= -DEXAMPLE_DIR= -DWORK_DIR= -DGENERATOR= -DCXX= -DLIBDIR=
#         [-DSANITIZE_FLAGS=] -P quick_example_from_install.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

foreach(component runtime qml)
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component ${component})
endforeach()
set(qml ${prefix}/${LIBDIR}/qt6/qml)
foreach(needed qmldir kestroprogressplugin.qmltypes libkestroprogressplugin.so)
  if(NOT EXISTS ${qml}/KestroProgress/${needed})
    message(FATAL_ERROR "${needed} not installed in ${qml}/KestroProgress")
  endif()
endforeach()

run(${CMAKE_COMMAND} -S ${EXAMPLE_DIR} -B ${WORK_DIR}/build -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Release
    "-DCMAKE_CXX_FLAGS=${SANITIZE_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${SANITIZE_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
# The module's plugin finds the library under the prefix by its run path, no
# loader variable; the program says nothing when all loads.
run(${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen
    QML_IMPORT_PATH=${qml} ${WORK_DIR}/build/downloads 500)
string(REGEX REPLACE "QStandardPaths: XDG_RUNTIME_DIR[^\n]*\n?" "" said "${run_output}")
if(NOT said STREQUAL "")
  message(FATAL_ERROR "the example wrote messages:\n${said}")
endif()

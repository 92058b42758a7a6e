# The Python module as its Debian package installs it: this build's runtime
# and Python components installed for /usr into a scratch root, then the
# Python tests of the module, of its Designer forms and of its type stubs run
# against that root alone (its packages folder, its uic plugin, its library).
#   cmake -DBUILD_DIR= -DSOURCE_DIR= -DWORK_DIR= -DPYTHON= -DQT_UIC= -DTESTS=a,b
#         [-DPRELOAD=] -P python_installed.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
set(root ${WORK_DIR}/root)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}")
  endif()
  message(STATUS "${out}")
endfunction()

foreach(component runtime python)
  run(${CMAKE_COMMAND} -E env DESTDIR=${root}
      ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr --component ${component})
endforeach()

set(packages ${root}/usr/lib/python3/dist-packages)
file(GLOB_RECURSE library ${root}/usr/lib*/libKestroProgress.so.*)
if(NOT EXISTS ${packages}/kestroprogress OR NOT library)
  message(FATAL_ERROR "no module in ${packages} or no library in ${root}/usr")
endif()
list(GET library 0 library)
get_filename_component(libdir ${library} DIRECTORY)

set(env QT_QPA_PLATFORM=offscreen PYTEST_QT_API=pyqt6 PYTHONDONTWRITEBYTECODE=1
        PYTHONPATH=${packages} LD_LIBRARY_PATH=${libdir} PD_SOURCE=${SOURCE_DIR}
        PD_PYTHON_MODULE_DIR=${packages}
        PD_PYTHON_UIC_PLUGIN_DIR=${packages}/PyQt6/uic/widget-plugins PD_QT_UIC=${QT_UIC})
if(PRELOAD)
  list(APPEND env LD_PRELOAD=${PRELOAD} ASAN_OPTIONS=detect_leaks=0:abort_on_error=1)
endif()
string(REPLACE "," ";" TESTS "${TESTS}")
list(TRANSFORM TESTS PREPEND ${SOURCE_DIR}/tests/python_)
list(TRANSFORM TESTS APPEND _test.py)
run(${CMAKE_COMMAND} -E env ${env} ${PYTHON} -m pytest -q -p no:cacheprovider ${TESTS})

# The Python module built on its own against an install of this build, as a
# packager of the bindings would build it, then imported by the interpreter
# from its install and made to draw a bar.
#   cmake -DBUILD_DIR= -DSOURCE_DIR= -DWORK_DIR= -DGENERATOR= -DCXX= -DPYTHON=
#         [-DSANITIZE_FLAGS= -DPRELOAD=] -P python_from_install.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}")
  endif()
endfunction()

foreach(component runtime dev)
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component ${component})
endforeach()
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/python -B ${WORK_DIR}/build -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX=${prefix} -DPD_PYTHON_EXECUTABLE=${PYTHON}
    "-DCMAKE_CXX_FLAGS=${SANITIZE_FLAGS}" "-DCMAKE_MODULE_LINKER_FLAGS=${SANITIZE_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build --parallel 2)
run(${CMAKE_COMMAND} --install ${WORK_DIR}/build)

# The module is the package kestroprogress/, its stubs beside it, and uic's
# plugin in PyQt6's uic folder under the same packages folder.
file(GLOB module ${prefix}/lib/python*/*-packages/kestroprogress/__init__.abi3.so)
file(GLOB_RECURSE library ${prefix}/lib*/libKestroProgress.so.*)
if(NOT module OR NOT library)
  message(FATAL_ERROR "no module or no library in ${prefix}: ${module} ${library}")
endif()
list(GET module 0 module)
list(GET library 0 library)
get_filename_component(package ${module} DIRECTORY)
get_filename_component(packages ${package} DIRECTORY)
foreach(file ${package}/__init__.pyi ${package}/py.typed
             ${packages}/PyQt6/uic/widget-plugins/kestroprogress.py)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
get_filename_component(libdir ${library} DIRECTORY)
set(env QT_QPA_PLATFORM=offscreen PYTHONPATH=${packages} LD_LIBRARY_PATH=${libdir})
if(PRELOAD)
  list(APPEND env LD_PRELOAD=${PRELOAD} ASAN_OPTIONS=detect_leaks=0:abort_on_error=1)
endif()
run(${CMAKE_COMMAND} -E env ${env} ${PYTHON} -c [=[
import sys
from PyQt6.QtWidgets import QApplication, QProgressBar
import kestroprogress
app = QApplication([])
assert kestroprogress.__file__.startswith(sys.argv[1]), kestroprogress.__file__
bar = kestroprogress.KestroAniProgressWidget(maximum=4, value=1)
bar.resize(80, 12)
assert isinstance(bar, QProgressBar) and bar.text() == "25%", bar.text()
assert not bar.grab().isNull()
]=] ${packages})

# The Python module as a PyQt6 program uses it: pytest against the module in
# build/python, offscreen, each file one test. Only where the module is built.
if(NOT TARGET pd_python_module)
  return()
endif()
execute_process(COMMAND ${PD_PYTHON_EXECUTABLE} -c "import pytest, pytestqt"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(STATUS "Python tests: not run (${PD_PYTHON_EXECUTABLE} has no pytest or pytest-qt)")
  return()
endif()

set(env QT_QPA_PLATFORM=offscreen PYTEST_QT_API=pyqt6 PYTHONDONTWRITEBYTECODE=1
        PYTHONPATH=${PD_PYTHON_MODULE_DIR} PD_PYTHON_MODULE_DIR=${PD_PYTHON_MODULE_DIR}
        PD_SOURCE=${PROJECT_SOURCE_DIR} PD_PYTHON_UIC_PLUGIN_DIR=${PD_PYTHON_UIC_PLUGIN_DIR}
        PD_QT_UIC=$<TARGET_FILE:Qt6::uic> PD_BUILD=${PROJECT_BINARY_DIR}
        PD_CXX=${CMAKE_CXX_COMPILER})
# The interpreter is not built with the sanitizers (see tests/CMakeLists.txt).
list(APPEND env ${PD_HOST_SANITIZE_ENV})

foreach(name widgets paint density ownership example designer types docs version)
  add_test(NAME python_${name}
    COMMAND ${CMAKE_COMMAND} -E env ${env}
            ${PD_PYTHON_EXECUTABLE} -m pytest -q -p no:cacheprovider
            ${CMAKE_CURRENT_LIST_DIR}/python_${name}_test.py)
endforeach()

# The module built on its own against a scratch install of this build.
add_test(NAME python_module_from_install
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/python_from_install
          -DGENERATOR=${CMAKE_GENERATOR} -DCXX=${CMAKE_CXX_COMPILER}
          -DPYTHON=${PD_PYTHON_EXECUTABLE}
          "-DSANITIZE_FLAGS=$<$<BOOL:${PD_SANITIZE}>:-fsanitize=address,undefined>"
          "-DPRELOAD=${PD_SANITIZER_PRELOAD}"
          -P ${CMAKE_CURRENT_LIST_DIR}/e2e/python_from_install.cmake)
set_tests_properties(python_module_from_install PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)

# The same Python tests against the module as its package installs it.
add_test(NAME python_installed
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/python_installed -DPYTHON=${PD_PYTHON_EXECUTABLE}
          -DQT_UIC=$<TARGET_FILE:Qt6::uic> -DTESTS=widgets,designer,types,docs,version
          "-DPRELOAD=${PD_SANITIZER_PRELOAD}"
          -P ${CMAKE_CURRENT_LIST_DIR}/e2e/python_installed.cmake)
set_tests_properties(python_installed PROPERTIES TIMEOUT 300)

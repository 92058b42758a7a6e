# The reference (docs/reference): it builds without a warning, its snippets
# build and run (C++), load (QML, in Qt's qml tool) and run (Python, with
# Debian's interpreter) against this build, and a member without
# documentation, a link that does not resolve or a snippet that is not there
# fails it; Qt Assistant registers its help file. The Qt tag file's reader is
# checked on a crafted include folder.
if(PD_FUZZ)
  return()
endif()

pd_add_test(docs_snippets_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/docs_snippets_test.cpp
          ${PROJECT_SOURCE_DIR}/docs/reference/snippets/widgets_snippet.cpp
          ${PROJECT_SOURCE_DIR}/docs/reference/snippets/delegate_snippet.cpp
          ${PROJECT_SOURCE_DIR}/docs/reference/snippets/version_snippet.cpp
  LIBS KestroProgress::Widgets)

find_program(PD_DOCS_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
execute_process(COMMAND ${PD_DOCS_PYTHON3} -c "import pytest"
                RESULT_VARIABLE pd_docs_no_pytest OUTPUT_QUIET ERROR_QUIET)
if(NOT pd_docs_no_pytest)
  add_test(NAME docs_qt_tagfile
    COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1 PD_SOURCE=${PROJECT_SOURCE_DIR}
            ${PD_DOCS_PYTHON3} -m pytest -q -p no:cacheprovider
            ${CMAKE_CURRENT_LIST_DIR}/docs_qt_tagfile_test.py)
endif()

# Qt Assistant (assistant-qt6), to register the help file as a user would.
find_program(PD_DOCS_ASSISTANT assistant PATHS /usr/lib/qt6/bin NO_DEFAULT_PATH)
if(TARGET pd_reference)
  # The reference as the build makes it: built here, so that it cannot rot
  # unseen, then read back.
  add_test(NAME docs_reference
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
            -DPYTHON=${PD_DOCS_PYTHON3} -DHTML=${PD_REFERENCE_HTML} -DQCH=${PD_REFERENCE_QCH}
            -DCHECK=${CMAKE_CURRENT_LIST_DIR}/docs_reference_check.py
            -DASSISTANT=${PD_DOCS_ASSISTANT} -DQHELPGENERATOR=${PD_QHELPGENERATOR}
            -P ${CMAKE_CURRENT_LIST_DIR}/e2e/docs_reference.cmake)
  set_tests_properties(docs_reference PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
  # The same Doxygen run over a copy of the headers with one fault each.
  foreach(fault undocumented broken_link missing_snippet)
    add_test(NAME docs_reference_fails_${fault}
      COMMAND ${CMAKE_COMMAND} -DFAULT=${fault} -DBUILD_DIR=${PROJECT_BINARY_DIR}
              -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DDOXYGEN=${PD_DOXYGEN}
              -DDOXYQML=${PD_DOXYQML}
              -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/docs_fault_${fault}
              -P ${CMAKE_CURRENT_LIST_DIR}/e2e/docs_fault.cmake)
  endforeach()
endif()

# Qt's qml tool and Debian's interpreter are hosts not built with the
# sanitizers: PD_HOST_SANITIZE_ENV (tests/CMakeLists.txt).

if(TARGET kestroprogressplugin)
  # Each prints its caption; a warning of any kind (a picture that cannot be
  # read, a property that is not there) fails.
  foreach(case "KestroProgressBar|snippet: 25%" "KestroAniProgressBar|snippet: 40%")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 type)
    list(GET case 1 expect)
    add_test(NAME docs_snippet_qml_${type}
      COMMAND ${CMAKE_COMMAND} -DQML=/usr/lib/qt6/bin/qml -DIMPORT=${PD_QML_DIR}
              -DFILE=${PROJECT_SOURCE_DIR}/docs/reference/snippets/${type}_snippet.qml
              "-DEXPECT=${expect}" "-DSANITIZE_ENV=${PD_HOST_SANITIZE_ENV}"
              -P ${CMAKE_CURRENT_LIST_DIR}/e2e/docs_snippet_qml.cmake)
  endforeach()
endif()

if(TARGET pd_python_module)
  add_test(NAME docs_snippet_python
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen PYTHONDONTWRITEBYTECODE=1
            PYTHONPATH=${PD_PYTHON_MODULE_DIR} ${PD_HOST_SANITIZE_ENV}
            ${PD_DOCS_PYTHON3} ${PROJECT_SOURCE_DIR}/docs/reference/snippets/python_snippet.py
            ${PROJECT_SOURCE_DIR}/docs/reference/snippets
            ${PROJECT_SOURCE_DIR}/examples/TransferWindow.ui)
endif()

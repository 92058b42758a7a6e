# Accessibility: the framework's descriptions of controls and the demo form as
# Qt's accessibility layer hands them on (offscreen), and the real program
# read by a real assistive-technology client over the desktop's
# accessibility bus.
if(PD_FUZZ)
  return()
endif()

pd_add_test(vcl_accessibility_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/vcl_accessibility_test.cpp ${CMAKE_CURRENT_LIST_DIR}/vcl_qt_env.cpp
          ${CMAKE_CURRENT_LIST_DIR}/a11y_event_spy.cpp
  LIBS pd_vcl)

pd_add_test(app_accessibility_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/app_accessibility_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/a11y_event_spy.cpp
  LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,pd_app>" pd_controls pd_vcl pd_win Qt6::Test Qt6::Widgets)

# The system's Python: the client library comes as a Debian package (a
# Python of one's own on PATH would not see it).
add_test(NAME atspi_client
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/atspi_client.py
          $<TARGET_FILE:ProgressDemo> ${CMAKE_CURRENT_BINARY_DIR}/atspi)
set_tests_properties(atspi_client PROPERTIES TIMEOUT 150 RUN_SERIAL TRUE)

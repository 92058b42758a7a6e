# The demo program: its real form from the compiled-in stream, offscreen, and
# the real program in a real X server driven by real input.
if(NOT PD_FUZZ)
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/corrupt_form.rcc
    COMMAND Qt6::rcc --binary ${CMAKE_CURRENT_SOURCE_DIR}/data/corrupt_form.qrc
            -o ${CMAKE_CURRENT_BINARY_DIR}/corrupt_form.rcc
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/corrupt_form.qrc
            ${CMAKE_CURRENT_SOURCE_DIR}/data/corrupt_form.dfm)
  add_custom_target(corrupt_form_rcc DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/corrupt_form.rcc)
  # A form stream naming a component that throws while it is made.
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/throwing_form.rcc
    COMMAND Qt6::rcc --binary ${CMAKE_CURRENT_SOURCE_DIR}/data/throwing_form.qrc
            -o ${CMAKE_CURRENT_BINARY_DIR}/throwing_form.rcc
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/throwing_form.qrc
            ${CMAKE_CURRENT_SOURCE_DIR}/data/throwing_form.dfm)
  add_custom_target(throwing_form_rcc DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/throwing_form.rcc)

  pd_add_test(app_test
    SOURCES app_form_test.cpp
    LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,pd_app>" pd_controls pd_vcl pd_win Qt6::Test Qt6::Widgets)
  add_dependencies(app_test corrupt_form_rcc throwing_form_rcc)
  target_compile_definitions(app_test PRIVATE
    PD_CORRUPT_RCC="${CMAKE_CURRENT_BINARY_DIR}/corrupt_form.rcc"
    PD_THROWING_RCC="${CMAKE_CURRENT_BINARY_DIR}/throwing_form.rcc")

  if(TARGET xprobe)
    add_test(NAME demo_e2e
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/demo_e2e.sh $<TARGET_FILE:ProgressDemo>
              $<TARGET_FILE:xprobe> ${CMAKE_CURRENT_BINARY_DIR}/e2e)
    set_tests_properties(demo_e2e PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
    # Twenty starts, each after another short interaction, each ended by one
    # close request from the window system.
    add_test(NAME demo_close_e2e
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/demo_close_e2e.sh $<TARGET_FILE:ProgressDemo>
              $<TARGET_FILE:xprobe> ${CMAKE_CURRENT_BINARY_DIR}/close_e2e)
    set_tests_properties(demo_close_e2e PROPERTIES TIMEOUT 240 RUN_SERIAL TRUE)
  endif()
endif()

# The program's command line: the parser on its own, and the real program
# asked for help, its version and a wrong option.
if(NOT PD_FUZZ)
  pd_add_test(app_cmdline_test SOURCES app_cmdline_test.cpp LIBS pd_cmdline)
  add_test(NAME app_cmdline
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/app_cmdline.sh $<TARGET_FILE:ProgressDemo> ${PROJECT_VERSION})

  # The demo form as Qt's accessibility layer hands it on (offscreen), and the
  # real program read by a real assistive-technology client over the
  # desktop's accessibility bus.
  pd_add_test(app_accessibility_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/app_accessibility_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/support/a11y_event_spy.cpp
    LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,pd_app>" pd_controls pd_vcl pd_win Qt6::Test Qt6::Widgets)

  # The system's Python: the client library comes as a Debian package (a
  # Python of one's own on PATH would not see it).
  add_test(NAME atspi_client
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/atspi_client.py
            $<TARGET_FILE:ProgressDemo> ${CMAKE_CURRENT_BINARY_DIR}/atspi)
  set_tests_properties(atspi_client PROPERTIES TIMEOUT 150 RUN_SERIAL TRUE)
endif()

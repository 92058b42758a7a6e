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

  find_package(X11)
  if(X11_FOUND)
    add_executable(xprobe e2e/xprobe.cpp)
    target_link_libraries(xprobe PRIVATE Qt6::Gui X11::X11)
    add_test(NAME demo_e2e
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/demo_e2e.sh $<TARGET_FILE:ProgressDemo>
              $<TARGET_FILE:xprobe> ${CMAKE_CURRENT_BINARY_DIR}/e2e)
    set_tests_properties(demo_e2e PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
  endif()
endif()

# Form streams applied to components, the writer, the standard controls and
# the application object (platform/vcl).
if(PD_FUZZ)
  # Form text read into live components, painted, stored and read again.
  pd_add_fuzzer(fuzz_components SOURCES ${CMAKE_CURRENT_LIST_DIR}/forms_components_fuzz.cpp
    LIBS pd_controls Qt6::Widgets)
  return()
endif()

pd_add_test(forms_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/forms_reader_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/forms_writer_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/forms_controls_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/forms_classic_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/forms_roundtrip_test.cpp
  LIBS pd_vcl Qt6::Test)

# The application test makes its own Qt application (Initialize) and reads
# form streams and the icon from a small resource tree of its own.
pd_add_test(forms_app_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/forms_application_test.cpp
  LIBS pd_vcl Qt6::Test)
set(FORMS_TEST_RES ${CMAKE_CURRENT_BINARY_DIR}/forms_test_res)
file(WRITE ${FORMS_TEST_RES}/10/TRESFORM [=[object Form1: TResForm
  object Probe1: TProbe
    Value = 7
    Link = Probe2
  end
  object Probe2: TProbe
  end
  object CheckBox1: TCheckBox
    Caption = 'Box'
  end
end
]=])
file(WRITE ${FORMS_TEST_RES}/10/TBADFORM [=[object Form1: TBadForm
  object Probe1: TProbe
    Value = 1
  end
  object Thing1: TMissingClass
  end
end
]=])
configure_file(${PROJECT_SOURCE_DIR}/app/MainIcon.ico ${FORMS_TEST_RES}/14/MAINICON COPYONLY)
qt_add_resources(forms_app_test forms_test_res
  PREFIX /res
  BASE ${FORMS_TEST_RES}
  FILES ${FORMS_TEST_RES}/10/TRESFORM ${FORMS_TEST_RES}/10/TBADFORM ${FORMS_TEST_RES}/14/MAINICON)

# The demo's own form file with the real progress bars.
pd_add_test(forms_demo_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/forms_demo_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/support/DemoFormStandIn.cpp
  LIBS pd_controls pd_vcl)

# A program whose code names no control: the classes come from form text only.
pd_add_test(forms_registry_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/forms_registry_test.cpp
  LIBS pd_controls pd_vcl)

# Tests of the component framework (platform/vcl), each with the one Qt
# application object.
if(NOT PD_FUZZ)
  pd_add_test(vcl_component_test QT SOURCES ${CMAKE_CURRENT_LIST_DIR}/vcl_component_test.cpp LIBS pd_vcl)
  pd_add_test(vcl_typinfo_test QT SOURCES ${CMAKE_CURRENT_LIST_DIR}/vcl_typinfo_test.cpp LIBS pd_vcl)
  pd_add_test(vcl_graphics_test QT SOURCES ${CMAKE_CURRENT_LIST_DIR}/vcl_graphics_test.cpp LIBS pd_vcl)
  pd_add_test(vcl_bitmap_test QT SOURCES ${CMAKE_CURRENT_LIST_DIR}/vcl_bitmap_test.cpp LIBS pd_vcl)
  pd_add_test(vcl_bitmap_density_test QT SOURCES ${CMAKE_CURRENT_LIST_DIR}/vcl_bitmap_density_test.cpp LIBS pd_vcl)
  pd_add_test(vcl_control_test QT SOURCES ${CMAKE_CURRENT_LIST_DIR}/vcl_control_test.cpp LIBS pd_vcl)
  pd_add_test(vcl_timer_test QT SOURCES ${CMAKE_CURRENT_LIST_DIR}/vcl_timer_test.cpp LIBS pd_vcl)
  # Animation that rests while nothing shows, with the demo's form and bars.
  pd_add_test(vcl_animation_timer_test QT
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/vcl_animation_timer_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/support/DemoFormStandIn.cpp
    LIBS pd_controls pd_vcl)
  # The framework's descriptions of controls for screen readers.
  pd_add_test(vcl_accessibility_test QT
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/vcl_accessibility_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/support/a11y_event_spy.cpp
    LIBS pd_vcl)
  # A control hosted in a Qt widget the framework did not make.
  pd_add_test(vcl_parent_window_test QT SOURCES ${CMAKE_CURRENT_LIST_DIR}/vcl_parent_window_test.cpp
              LIBS pd_vcl)
endif()

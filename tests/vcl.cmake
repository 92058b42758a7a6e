# Tests of the component framework (platform/vcl). Each program gets one
# QApplication from vcl_qt_env.cpp; CTest runs them offscreen.
set(VCL_QT_ENV ${CMAKE_CURRENT_LIST_DIR}/vcl_qt_env.cpp)
if(NOT PD_FUZZ)
  pd_add_test(vcl_component_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/vcl_component_test.cpp ${VCL_QT_ENV} LIBS pd_vcl)
  pd_add_test(vcl_typinfo_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/vcl_typinfo_test.cpp ${VCL_QT_ENV} LIBS pd_vcl)
  pd_add_test(vcl_graphics_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/vcl_graphics_test.cpp ${VCL_QT_ENV} LIBS pd_vcl)
  pd_add_test(vcl_bitmap_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/vcl_bitmap_test.cpp ${VCL_QT_ENV} LIBS pd_vcl)
  pd_add_test(vcl_control_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/vcl_control_test.cpp ${VCL_QT_ENV} LIBS pd_vcl)
  pd_add_test(vcl_timer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/vcl_timer_test.cpp ${VCL_QT_ENV} LIBS pd_vcl)
endif()

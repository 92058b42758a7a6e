# Tests of the animated pattern progress bar.
set(ANIPROGRESS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/aniprogress_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/aniprogress_paint_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/aniprogress_state_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/aniprogress_region_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/aniprogress_prototype_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/aniprogress_stream_test.cpp)
if(NOT PD_FUZZ)
  pd_add_test(aniprogress_test QT SOURCES ${ANIPROGRESS_TEST_SOURCES} LIBS pd_controls Qt6::Widgets)
endif()

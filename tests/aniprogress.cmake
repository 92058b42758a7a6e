# Tests of the animated pattern progress bar.
pd_add_test(aniprogress_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/aniprogress_fixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/aniprogress_paint_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/aniprogress_setters_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/aniprogress_region_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/aniprogress_prototype_test.cpp
  LIBS pd_controls Qt6::Widgets)

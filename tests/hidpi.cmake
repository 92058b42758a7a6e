# Drawing on high-density screens: device contexts that map logical units to
# device pixels, and the bars painted through such a mapping.
if(NOT PD_FUZZ)
  pd_add_test(hidpi_win_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/hidpi_win_test.cpp LIBS pd_win)
endif()
if(NOT PD_FUZZ AND TARGET pd_controls)
  pd_add_test(hidpi_paint_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/hidpi_paint_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/aniprogress_fixture.cpp
    LIBS pd_controls Qt6::Widgets)
endif()

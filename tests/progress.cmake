# Tests of TKestroProgress, and the prototype links and lifetimes of both bars.
if(NOT PD_FUZZ)
  pd_add_test(progress_paint_test QT
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/progress_paint_test.cpp
    LIBS pd_controls Qt6::Gui)
  pd_add_test(progress_state_test QT
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/progress_state_test.cpp
    LIBS pd_controls Qt6::Gui)
endif()
if(NOT PD_FUZZ AND TARGET pd_controls)
  pd_add_test(progress_prototype_lifetime_test QT
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/progress_prototype_lifetime_test.cpp
    LIBS pd_controls Qt6::Widgets)
endif()

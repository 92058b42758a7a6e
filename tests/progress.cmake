# Tests of the shared drawing support (drawing/) and of TKestroProgress.
if(NOT PD_FUZZ)
  pd_add_test(drawing_slices_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/drawing_slices_test.cpp
    LIBS pd_drawing Qt6::Gui)
  pd_add_test(drawing_caption_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/drawing_caption_test.cpp
    LIBS pd_drawing Qt6::Gui)
endif()
if(NOT PD_FUZZ)
  pd_add_test(progress_paint_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/progress_paint_test.cpp
    LIBS pd_controls Qt6::Gui)
  pd_add_test(progress_state_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/progress_state_test.cpp
    LIBS pd_controls Qt6::Gui)
endif()
if(NOT PD_FUZZ AND TARGET pd_controls)
  pd_add_test(prototype_lifetime_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/prototype_lifetime_test.cpp
    LIBS pd_controls Qt6::Widgets)
endif()

# Tests of the shared drawing support (drawing/): the three-slice blit and the
# caption routines.
if(NOT PD_FUZZ)
  pd_add_test(drawing_slices_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/drawing_slices_test.cpp
    LIBS pd_drawing Qt6::Gui)
  pd_add_test(drawing_caption_test QT
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/drawing_caption_test.cpp
    LIBS pd_drawing Qt6::Gui)
endif()

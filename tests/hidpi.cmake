# Drawing on high-density screens: device contexts that map logical units to
# device pixels, and the bars painted through such a mapping.
if(NOT PD_FUZZ)
  pd_add_test(hidpi_win_test QT SOURCES ${CMAKE_CURRENT_LIST_DIR}/hidpi_win_test.cpp LIBS pd_win)
endif()
if(NOT PD_FUZZ AND TARGET pd_controls)
  pd_add_test(hidpi_paint_test QT
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/hidpi_paint_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/aniprogress_fixture.cpp
    LIBS pd_controls Qt6::Widgets)
endif()
# The same window at scale 2 and at Xft.dpi 144.
if(NOT PD_FUZZ AND TARGET xprobe AND TARGET ProgressDemo)
  add_test(NAME hidpi_e2e
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/hidpi_e2e.sh $<TARGET_FILE:ProgressDemo>
            $<TARGET_FILE:xprobe> ${CMAKE_CURRENT_BINARY_DIR}/hidpi_e2e)
  set_tests_properties(hidpi_e2e PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
endif()
# A form, and the public widget, moved between screens of different device
# pixel ratio. The program
# starts Qt itself, on screens given as platform arguments, so it has its own
# main.
if(NOT PD_FUZZ AND TARGET pd_controls)
  add_executable(hidpi_screen_move_test ${CMAKE_CURRENT_LIST_DIR}/hidpi_screen_move_test.cpp)
  target_link_libraries(hidpi_screen_move_test PRIVATE pd_controls KestroProgress::Widgets Qt6::Widgets
                                                GTest::gtest)
  target_include_directories(hidpi_screen_move_test PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(hidpi_screen_move_test
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST
    # Cases are named by their name generators; a printed parameter would
    # put bytes and addresses into the test's name.
    NO_PRETTY_VALUES)
endif()

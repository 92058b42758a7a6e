# The Qt Quick face: Qt Quick Test runs the tst_*.qml of tests/quick_qml
# against the module in the build, offscreen, at scale 2, with the software
# scene graph, and on a virtual X server; a C++ test compares the item's
# picture with the widget's and watches the window's frames.
if(PD_FUZZ OR NOT TARGET kestroprogressplugin)
  return()
endif()
find_package(Qt6 REQUIRED COMPONENTS QuickTest Quick Qml)

add_library(pd_quick_skins STATIC ${CMAKE_CURRENT_LIST_DIR}/quick_skins.cpp)
target_include_directories(pd_quick_skins PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(pd_quick_skins PUBLIC Qt6::Gui)

add_executable(quick_qml_test ${CMAKE_CURRENT_LIST_DIR}/quick_test_main.cpp)
target_link_libraries(quick_qml_test PRIVATE pd_quick_skins Qt6::QuickTest Qt6::Quick Qt6::Qml)
set_target_properties(quick_qml_test PROPERTIES AUTOMOC ON)
add_dependencies(quick_qml_test kestroprogressplugin)

set(PD_QUICK_TEST_ARGS -import ${PD_QML_DIR} -input ${CMAKE_CURRENT_LIST_DIR}/quick_qml)
function(pd_quick_qml_run tag)
  add_test(NAME quick_qml_${tag}
    COMMAND ${CMAKE_COMMAND} -E env ${ARGN} $<TARGET_FILE:quick_qml_test> ${PD_QUICK_TEST_ARGS})
endfunction()
pd_quick_qml_run(offscreen QT_QPA_PLATFORM=offscreen)
pd_quick_qml_run(offscreen_2x QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2)
pd_quick_qml_run(software QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software)
# The same tests on a virtual X server, with the default (OpenGL) scene graph.
add_test(NAME quick_qml_xvfb
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/quick_xvfb.sh $<TARGET_FILE:quick_qml_test>
          ${PD_QUICK_TEST_ARGS})
# Mesa's driver is unloaded at exit and leaves allocations the leak checker
# cannot name or suppress; the offscreen runs check for leaks.
if(PD_SANITIZE)
  set_tests_properties(quick_qml_xvfb PROPERTIES
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
endif()

# The Qt Quick example, built against Qt and run with the module from a
# scratch install of this build.
add_test(NAME quick_example_from_install
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
          -DEXAMPLE_DIR=${PROJECT_SOURCE_DIR}/examples/quick
          -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/quick_example_from_install
          -DGENERATOR=${CMAKE_GENERATOR}
          -DCXX=${CMAKE_CXX_COMPILER}
          -DLIBDIR=${CMAKE_INSTALL_LIBDIR}
          "-DSANITIZE_FLAGS=$<$<BOOL:${PD_SANITIZE}>:-fsanitize=address,undefined>"
          -P ${CMAKE_CURRENT_LIST_DIR}/e2e/quick_example_from_install.cmake)
set_tests_properties(quick_example_from_install PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)

# Qt's qmllint on the example and on a file using every property of both
# controls, with the module as the build and as an install hold it.
find_package(Qt6 COMPONENTS QmlTools)
if(TARGET Qt6::qmllint)
  add_test(NAME quick_qmllint
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/quick_lint.sh $<TARGET_FILE:Qt6::qmllint>
            ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR} ${CMAKE_INSTALL_LIBDIR}
            ${CMAKE_CURRENT_BINARY_DIR}/quick_qmllint
            ${PROJECT_SOURCE_DIR}/examples/quick/Main.qml
            ${CMAKE_CURRENT_LIST_DIR}/quick_lint/AllProperties.qml)
endif()

# The controls in a QQuickWindow (and, beside them, the widgets): the
# screen reader's view, a hidden window's frames, the same pictures.
pd_add_test(quick_item_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/quick_item_test.cpp
  LIBS pd_quick_skins KestroProgress::Widgets Qt6::Quick Qt6::Qml Qt6::Test)
target_compile_definitions(quick_item_test PRIVATE PD_QML_DIR="${PD_QML_DIR}")
set_target_properties(quick_item_test PROPERTIES AUTOMOC ON)
add_dependencies(quick_item_test kestroprogressplugin)
# @Nx files: which one is read for a scale, drawn in its own pixels as the
# widget draws it, read again on a screen of another scale. Its own main
# starts Qt on screens of scale 1, 1.5, 2 and 3.
add_executable(quick_density_test ${CMAKE_CURRENT_LIST_DIR}/quick_density_test.cpp
                                  ${PROJECT_SOURCE_DIR}/quick/PictureLoader.cpp)
target_include_directories(quick_density_test PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(quick_density_test PRIVATE KestroProgress::Widgets Qt6::Quick Qt6::Qml Qt6::Test
                                         GTest::gtest)
target_compile_definitions(quick_density_test PRIVATE PD_QML_DIR="${PD_QML_DIR}")
add_dependencies(quick_density_test kestroprogressplugin)
set_target_properties(quick_density_test PROPERTIES CROSSCOMPILING_EMULATOR
  "/usr/bin/env;QT_QPA_PLATFORM=offscreen")
gtest_discover_tests(quick_density_test
  DISCOVERY_TIMEOUT 60
  DISCOVERY_MODE PRE_TEST
  NO_PRETTY_VALUES)
# The same pictures, and the rest, at scales 2 and 1.5.
add_test(NAME quick_item_test_2x
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2
          $<TARGET_FILE:quick_item_test>)
add_test(NAME quick_item_test_1_5x
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1.5
          $<TARGET_FILE:quick_item_test>)

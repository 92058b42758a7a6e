# The public Qt widgets, the designer plugin and the example built from an
# install.
if(PD_FUZZ)
  return()
endif()
find_package(Qt6 REQUIRED COMPONENTS UiTools UiPlugin Xml)

# The widget tests use the public headers and the library alone.
pd_add_test(widgets_property_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_property_test.cpp
  LIBS KestroProgress::Widgets Qt6::Test)
pd_add_test(widgets_version_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_version_test.cpp
  LIBS KestroProgress::Widgets)
target_compile_definitions(widgets_version_test PRIVATE
  PD_PROJECT_VERSION="${PROJECT_VERSION}"
  PD_CMAKE_VERSION_FILE="${PROJECT_BINARY_DIR}/widgets/KestroProgressConfigVersion.cmake"
  PD_PKGCONFIG_FILE="${PROJECT_BINARY_DIR}/widgets/pkgconfig/kestroprogress.pc")
pd_add_test(widgets_qprogressbar_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_qprogressbar_test.cpp
  LIBS KestroProgress::Widgets)
# The render call under a QGuiApplication alone, as the Qt Quick face runs it
# (its own main makes the application).
pd_add_test(widgets_render_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_render_test.cpp
  LIBS pd_controls Qt6::Gui)
# A bar thicker than its pictures, through the render call at 1x, 1.5x and
# 2x, on a widget and in a delegate's row.
pd_add_test(widgets_thickness_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_thickness_test.cpp
  LIBS KestroProgress::Widgets pd_controls)
# The skin drawn without pictures in light, dark and high-contrast palettes,
# enabled and disabled: contrasts measured from the pixels.
pd_add_test(widgets_palette_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_palette_test.cpp
  LIBS KestroProgress::Widgets)
# The caption's font, room and inset, and margins the pictures do not allow.
pd_add_test(widgets_caption_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_caption_test.cpp
  LIBS KestroProgress::Widgets)
pd_add_test(widgets_paint_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_paint_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/support/DemoFormStandIn.cpp
  LIBS KestroProgress::Widgets pd_controls pd_vcl)
pd_add_test(widgets_animation_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_animation_test.cpp
  LIBS KestroProgress::Widgets)
# Qt style sheets on the bars, with and without pictures.
pd_add_test(widgets_stylesheet_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_stylesheet_test.cpp
  LIBS KestroProgress::Widgets)
# On a real X server: a window unmapped by another client, shown and not
# minimised yet not exposed, takes no steps (widgets and framework bars).
if(X11_FOUND)
  add_executable(widgets_unexposed_xvfb_test
    ${CMAKE_CURRENT_LIST_DIR}/e2e/unexposed_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/support/QtApplication.cpp)
  target_include_directories(widgets_unexposed_xvfb_test PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(widgets_unexposed_xvfb_test PRIVATE KestroProgress::Widgets pd_controls
                        pd_vcl Qt6::Widgets X11::X11 GTest::gtest GTest::gtest_main)
  add_test(NAME widgets_unexposed_xvfb
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/quick_xvfb.sh
            $<TARGET_FILE:widgets_unexposed_xvfb_test>)
  set_tests_properties(widgets_unexposed_xvfb PROPERTIES TIMEOUT 120)
endif()
# Grabs, effects, scenes and translucent windows: how Qt composes the bars.
pd_add_test(widgets_compose_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_compose_test.cpp
  LIBS KestroProgress::Widgets Qt6::Test)
pd_add_test(widgets_accessibility_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_accessibility_test.cpp ${CMAKE_CURRENT_LIST_DIR}/support/a11y_event_spy.cpp
  LIBS KestroProgress::Widgets)
pd_add_test(widgets_designer_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_designer_test.cpp
  LIBS KestroProgress::Widgets Qt6::UiTools Qt6::UiPlugin Qt6::Xml)
target_compile_definitions(widgets_designer_test PRIVATE
  PD_DESIGNER_PLUGIN="$<TARGET_FILE:KestroProgressDesigner>"
  PD_DESIGNER_PLUGIN_DIR="$<TARGET_FILE_DIR:KestroProgressDesigner>"
  PD_WIDGETS_FORM="${CMAKE_CURRENT_LIST_DIR}/data/widgets_form.ui")
add_dependencies(widgets_designer_test KestroProgressDesigner)

# A scratch install of this build, used without loader variables: the
# example configured and built against it and installed elsewhere, a program
# built with its pkg-config flags, the installed program and designer plugin.
# Against a sanitized library the programs are built with the same
# sanitizers, whose runtime must come first.
add_test(NAME widgets_example_from_install
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
          -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/example_from_install
          -DGENERATOR=${CMAKE_GENERATOR}
          -DCXX=${CMAKE_CXX_COMPILER}
          "-DSANITIZE_FLAGS=$<$<BOOL:${PD_SANITIZE}>:-fsanitize=address,undefined>"
          -P ${CMAKE_CURRENT_LIST_DIR}/e2e/example_from_install.cmake)
set_tests_properties(widgets_example_from_install PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)

# The delegate's rows against the widgets' grabs, at scale 1 and again at
# scales 1.5 and 2.
pd_add_test(widgets_delegate_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_delegate_test.cpp
  LIBS KestroProgress::Widgets)
# The view's cell around the bars; these and the style sheets also at
# scales 1.5 and 2.
pd_add_test(widgets_delegate_cell_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_delegate_cell_test.cpp
  LIBS KestroProgress::Widgets)
foreach(scale 1.5 2)
  foreach(test widgets_delegate_test widgets_delegate_cell_test widgets_stylesheet_test)
    add_test(NAME ${test}_scale${scale}
      COMMAND /usr/bin/env QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=${scale}
              $<TARGET_FILE:${test}>)
  endforeach()
endforeach()

# The built-in skins: their pictures at 1x and 2x, wearing one by name as a
# widget and a delegate's row, names refused, pictures taking the skin off,
# and the flat skins' contrasts.
pd_add_test(widgets_skins_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_skins_test.cpp
  LIBS KestroProgress::Widgets pd_controls pd_artgen Qt6::Test)
# The same skins in a form compiled by uic.
qt6_wrap_ui(PD_SKIN_FORM_UI ${CMAKE_CURRENT_LIST_DIR}/data/widgets_skin_form.ui)
pd_add_test(widgets_uic_skin_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_uic_skin_test.cpp ${PD_SKIN_FORM_UI}
  LIBS KestroProgress::Widgets)
target_include_directories(widgets_uic_skin_test PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
# Pictures at a higher density: logical sizes and margins, device pixels from
# the pictures' own, the same pixels from widget, delegate and render call.
pd_add_test(widgets_density_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_density_test.cpp
  LIBS KestroProgress::Widgets pd_controls)

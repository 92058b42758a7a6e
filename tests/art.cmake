# The demo's generated artwork, form file and icon, and the resource files.
if(NOT PD_FUZZ)
  # The form test also loads the generated text into real components, so it
  # needs the framework, the bars and a Qt application.
  pd_add_test(art_form_test QT
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/art_form_test.cpp ${CMAKE_CURRENT_LIST_DIR}/support/DemoFormStandIn.cpp
    LIBS pd_artgen pd_controls pd_vcl)
  pd_add_test(art_bitmap_test SOURCES art_bitmap_test.cpp LIBS pd_artgen)
  pd_add_test(art_icon_test SOURCES art_icon_test.cpp LIBS pd_artgen)
  pd_add_test(art_tool_test SOURCES art_tool_test.cpp LIBS pd_artgen)
  target_compile_definitions(art_tool_test PRIVATE PD_ARTGEN_EXE="$<TARGET_FILE:artgen>")
  add_dependencies(art_tool_test artgen)
  # The program's resource file compiled in, so the test sees the paths the
  # program uses.
  qt6_add_resources(PD_ART_RESOURCES ${PROJECT_SOURCE_DIR}/app/resources.qrc)
  pd_add_test(art_resources_test SOURCES art_resources_test.cpp ${PD_ART_RESOURCES} LIBS Qt6::Gui)
endif()

# The README's sheet of the bars beside Qt's, drawn as the README says, so it
# cannot rot: the program fails when a cell draws nothing.
if(NOT PD_FUZZ AND TARGET gallery)
  # Qt Quick's software renderer in a QQuickWidget keeps a texture of each
  # widget to the end of the process (Qt's own, not this program's): under the
  # sanitizers only memory errors count here.
  set(pd_gallery_env QT_QPA_PLATFORM=offscreen)
  if(PD_SANITIZE)
    list(APPEND pd_gallery_env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1)
  endif()
  add_test(NAME art_gallery_sheet
    COMMAND ${CMAKE_COMMAND} -E env ${pd_gallery_env}
            $<TARGET_FILE:gallery> ${CMAKE_CURRENT_BINARY_DIR}/gallery-sheet.png)
endif()

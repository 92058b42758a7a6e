# The icon theme's sizes drawn from the program icon, and the desktop entry
# and AppStream metadata as the desktop's own validators read them.
if(NOT PD_FUZZ)
  pd_add_test(packaging_icon_test SOURCES packaging_icon_test.cpp LIBS pd_iconsizes)

  find_program(PD_DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(PD_APPSTREAMCLI appstreamcli)
  if(PD_DESKTOP_FILE_VALIDATE AND PD_APPSTREAMCLI)
    add_test(NAME packaging_desktop_entry
      COMMAND ${PD_DESKTOP_FILE_VALIDATE} ${PROJECT_SOURCE_DIR}/packaging/${PD_APP_ID}.desktop)
    add_test(NAME packaging_appstream
      COMMAND ${PD_APPSTREAMCLI} validate --no-net
              ${PROJECT_BINARY_DIR}/packaging/${PD_APP_ID}.metainfo.xml)
  endif()
endif()

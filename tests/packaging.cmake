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

# The check that the tests and each package's smoke run open from the system
# only what tools/setup.sh, or the package's Depends, bring.
if(NOT PD_FUZZ AND EXISTS /usr/bin/python3)
  add_test(NAME packaging_deps_check
    COMMAND ${CMAKE_COMMAND} -E env PD_SOURCE=${PROJECT_SOURCE_DIR} PYTHONDONTWRITEBYTECODE=1
            /usr/bin/python3 -m pytest -q -p no:cacheprovider
            ${CMAKE_CURRENT_LIST_DIR}/packaging_deps_check_test.py)
endif()

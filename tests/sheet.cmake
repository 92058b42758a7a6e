# The skin author's sheet tool: its cells against the same bars drawn
# through the widgets, its refusals, and its help against its manual page.
if(PD_FUZZ OR NOT TARGET kestro-skin-sheet)
  return()
endif()
foreach(test sheet_cells_test sheet_cli_test)
  pd_add_test(${test} QT
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/${test}.cpp
    LIBS pd_skinsheet KestroProgress::Widgets)
  target_compile_definitions(${test} PRIVATE
    PD_SKINSHEET_EXE="$<TARGET_FILE:kestro-skin-sheet>"
    PD_SKINSHEET_MAN="${PROJECT_SOURCE_DIR}/tools/skinsheet/kestro-skin-sheet.1.in")
  add_dependencies(${test} kestro-skin-sheet)
endforeach()

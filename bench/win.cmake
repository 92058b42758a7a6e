# Benchmarks of the Windows API stand-in: GdiAlphaBlend against QPainter and
# memcpy on the same pixels.
pd_add_bench(win_blend_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/win_blend_bench.cpp LIBS pd_win Qt6::Gui)
# Pattern fills against memcpy, caption text against QPainter::drawText.
pd_add_bench(win_fill_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/win_fill_bench.cpp LIBS pd_win Qt6::Gui)

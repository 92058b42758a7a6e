# KestroProgressWidget: its paint through QWidget::render beside QProgressBar
# (Fusion) rendered the same way, and beside the component's own paint.
pd_add_bench(bench_widgets
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_paint_bench.cpp
  LIBS KestroProgress::Widgets pd_controls Qt6::Widgets)
# A window of 40 animated bars, ours or Qt's, for bench/bars_cpu.sh.
add_executable(bar_grid ${CMAKE_CURRENT_LIST_DIR}/bar_grid.cpp)
target_link_libraries(bar_grid PRIVATE KestroProgress::Widgets Qt6::Widgets)

# TKestroProgress: one ProgressPaint per fill style beside Qt's QProgressBar
# (Fusion, text visible) at the same size and value.
pd_add_bench(bench_progress
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/progress_paint_bench.cpp
  LIBS pd_controls pd_vcl pd_win Qt6::Widgets)

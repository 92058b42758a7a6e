# The animated pattern bar: one full paint and one animation step with its
# paint, beside Qt's busy QProgressBar painted at the same size.
pd_add_bench(bench_aniprogress
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/aniprogress_paint.cpp
  LIBS pd_controls pd_vcl pd_win Qt6::Widgets)

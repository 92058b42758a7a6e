# A download list in a QTableView, one bar per row through
# KestroProgressDelegate, scrolled page by page beside the same view whose
# rows Qt's style paints as progress bars (Fusion).
pd_add_bench(bench_delegate
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/delegate_view_bench.cpp
  LIBS KestroProgress::Widgets Qt6::Widgets)

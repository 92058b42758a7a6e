# TKestroProgress painted at scale 2 (a high-density screen) beside Qt's
# Fusion QProgressBar at scale 2, and beside its own paint at scale 1.
pd_add_bench(bench_hidpi
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/hidpi_bench.cpp
  LIBS pd_controls pd_vcl pd_win Qt6::Widgets)
# KestroProgressWidget given a 2x picture against the 1x picture, at scales 2
# and 1, beside Fusion at scale 1.
pd_add_bench(bench_hidpi_pictures
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/hidpi_pictures_bench.cpp
  LIBS KestroProgress::Widgets pd_controls Qt6::Widgets)

# The Qt Quick face: 40 animating bars' CPU per second and one changed bar's
# frame, each beside Qt Quick Controls' Fusion ProgressBar in the same run.
if(TARGET kestroprogressplugin)
  find_package(Qt6 REQUIRED COMPONENTS Quick Qml)
  pd_add_bench(bench_quick
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/quick_bench.cpp
    LIBS Qt6::Quick Qt6::Qml)
  target_compile_definitions(bench_quick PRIVATE PD_QML_DIR="${PD_QML_DIR}")
  add_dependencies(bench_quick kestroprogressplugin)
endif()

# The demo as a whole: start-up beside the same window in stock Qt widgets,
# and (bench/demo_cpu.sh) CPU while animating beside busy QProgressBar.
if(TARGET pd_app)
  pd_add_bench(bench_app_startup
    SOURCES app_startup.cpp QtReferenceWindow.cpp
    LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,pd_app>" pd_controls pd_vcl pd_win Qt6::Widgets)
  add_executable(qt_reference_demo qt_reference_demo.cpp QtReferenceWindow.cpp)
  target_include_directories(qt_reference_demo PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(qt_reference_demo PRIVATE Qt6::Widgets)
endif()

# Form text read into live components, painted, stored and read again. The
# whole framework carries the coverage instrumentation in a fuzz build.
if(PD_FUZZ AND TARGET pd_controls)
  add_executable(fuzz_components ${CMAKE_CURRENT_LIST_DIR}/components_fuzz.cpp)
  target_link_libraries(fuzz_components PRIVATE pd_controls Qt6::Widgets)
  target_include_directories(fuzz_components PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_options(fuzz_components PRIVATE -fsanitize=fuzzer,address,undefined)
endif()

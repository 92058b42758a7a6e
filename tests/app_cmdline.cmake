# The program's command line: the parser on its own, and the real program
# asked for help, its version and a wrong option.
if(NOT PD_FUZZ)
  pd_add_test(app_cmdline_test SOURCES app_cmdline_test.cpp LIBS pd_cmdline)
  add_test(NAME app_cmdline
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/app_cmdline.sh $<TARGET_FILE:ProgressDemo> ${PROJECT_VERSION})
endif()

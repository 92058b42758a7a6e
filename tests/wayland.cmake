# The real program as a native Wayland client under a headless compositor,
# read over the accessibility bus by a real assistive-technology client.
if(PD_FUZZ)
  return()
endif()

# The system's Python, as for the screen-reader test under X.
add_test(NAME wayland_atspi
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/wayland_atspi.py
          $<TARGET_FILE:ProgressDemo> ${CMAKE_CURRENT_BINARY_DIR}/wayland)
set_tests_properties(wayland_atspi PROPERTIES TIMEOUT 150 RUN_SERIAL TRUE)

# Tests of the Windows API stand-in (platform/win).
if(NOT PD_FUZZ)
pd_add_test(win_blend_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/win_blend_test.cpp LIBS pd_win)
pd_add_test(win_dc_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/win_dc_test.cpp LIBS pd_win)
# Denser pictures of a bitmap, read by blends and pattern fills at scales above 1.
pd_add_test(win_density_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/win_density_test.cpp LIBS pd_win)
pd_add_test(win_region_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/win_region_test.cpp LIBS pd_win)
pd_add_test(win_text_test QT SOURCES ${CMAKE_CURRENT_LIST_DIR}/win_text_test.cpp LIBS pd_win)
pd_add_test(win_module_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/win_module_test.cpp LIBS pd_win)

# The module test reads resources the way the program does; give it a small
# resource tree of its own, generated here.
set(WIN_TEST_RES ${CMAKE_CURRENT_BINARY_DIR}/win_test_res)
file(WRITE ${WIN_TEST_RES}/24/1 [=[<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <assemblyIdentity type="win32" name="Test.Program" version="1.0.0.0"/>
  <dependency>
    <dependentAssembly>
      <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls"
        version="6.0.0.0" processorArchitecture="*" publicKeyToken="6595b64144ccf1df" language="*"/>
    </dependentAssembly>
  </dependency>
</assembly>
]=])
file(WRITE ${WIN_TEST_RES}/10/TFORM1 "object Form1: TForm1\nend\n")
file(WRITE ${WIN_TEST_RES}/14/MAINICON "icon-bytes")
qt_add_resources(win_module_test win_test_res
  PREFIX /res
  BASE ${WIN_TEST_RES}
  FILES ${WIN_TEST_RES}/24/1 ${WIN_TEST_RES}/10/TFORM1 ${WIN_TEST_RES}/14/MAINICON)
endif()

# The icon theme's sizes drawn from the program icon.
if(NOT PD_FUZZ)
  pd_add_test(packaging_icon_test SOURCES packaging_icon_test.cpp LIBS pd_iconsizes)
endif()

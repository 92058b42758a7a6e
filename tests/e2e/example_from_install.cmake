# Installs the build into a scratch prefix and uses it as its users would,
# with no loader variables (no LD_LIBRARY_PATH, and a folder no loader cache
# knows): the example built with find_package, run from its build and from
# its own install; a program built with pkg-config's flags alone; then the
# installed program until its first frame and the designer plugin's link to
# the library, both after the prefix has been moved. Each binary must load
# the library of the prefix through its RUNPATH.
#   cmake -DBUILD_DIR= -DSOURCE_DIR= -DWORK_DIR= -DGENERATOR= -DCXX= [-DSANITIZE_FLAGS=]
#         -P example_from_install.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
unset(ENV{LD_LIBRARY_PATH})
unset(ENV{LD_PRELOAD})
set(ENV{QT_QPA_PLATFORM} offscreen)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}")
  endif()
endfunction()

# BINARY has a RUNPATH entry (searched after LD_LIBRARY_PATH, not before it
# as the old RPATH is) and the loader takes libKestroProgress.so.2 for it
# from LIBDIR.
function(check_loads binary libdir)
  execute_process(COMMAND readelf -d ${binary} OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT dynamic MATCHES "\\(RUNPATH\\)" OR dynamic MATCHES "\\(RPATH\\)")
    message(FATAL_ERROR "${binary}: no RUNPATH, or an RPATH:\n${dynamic}")
  endif()
  execute_process(COMMAND ldd ${binary} OUTPUT_VARIABLE deps ERROR_VARIABLE deps)
  if(NOT deps MATCHES "libKestroProgress\\.so\\.2 => ([^ \n]+) \\(")
    message(FATAL_ERROR "${binary}: the loader does not find libKestroProgress.so.2:\n${deps}")
  endif()
  file(REAL_PATH ${CMAKE_MATCH_1} found)
  file(REAL_PATH ${libdir}/libKestroProgress.so.2 wanted)
  if(NOT found STREQUAL wanted)
    message(FATAL_ERROR "${binary} loads ${found}, not ${wanted}")
  endif()
endfunction()

foreach(component runtime dev)
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component ${component})
endforeach()
# Only what the two components install: the program's files are not needed.
file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
foreach(needed include/KestroProgress/KestroProgressWidget.h
               include/KestroProgress/KestroAniProgressWidget.h)
  if(NOT needed IN_LIST installed)
    message(FATAL_ERROR "${needed} not installed: ${installed}")
  endif()
endforeach()
file(GLOB_RECURSE library ${prefix}/*/libKestroProgress.so.2)
get_filename_component(libdir "${library}" DIRECTORY)
if(NOT IS_DIRECTORY "${libdir}")
  message(FATAL_ERROR "no libKestroProgress.so.2 installed: ${installed}")
endif()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples -B ${WORK_DIR}/build -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release
    "-DCMAKE_CXX_FLAGS=${SANITIZE_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${SANITIZE_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
# From its build, through the run path CMake gives it there; installed, CMake
# drops that one and keeps the library's folder, as the example asks.
run(${WORK_DIR}/build/transfer 300)
run(${CMAKE_COMMAND} --install ${WORK_DIR}/build --prefix ${WORK_DIR}/consumer)
check_loads(${WORK_DIR}/consumer/bin/transfer ${libdir})
run(${WORK_DIR}/consumer/bin/transfer 300)

# pkg-config sees the same package, and its flags alone make a program that
# starts.
find_program(PKG_CONFIG pkg-config REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${libdir}/pkgconfig)
execute_process(COMMAND ${PKG_CONFIG} --modversion kestroprogress
                RESULT_VARIABLE rc OUTPUT_VARIABLE version ERROR_VARIABLE version)
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs kestroprogress
                OUTPUT_VARIABLE flags ERROR_VARIABLE flags)
execute_process(COMMAND ${PKG_CONFIG} --variable=includedir kestroprogress
                OUTPUT_VARIABLE includedir OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0 OR NOT version MATCHES "^2\\.0\\.0" OR NOT flags MATCHES "-lKestroProgress"
   OR NOT EXISTS ${includedir}/KestroProgress/KestroProgressWidget.h)
  message(FATAL_ERROR "pkg-config: ${version} ${flags} ${includedir}")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
separate_arguments(sanitize UNIX_COMMAND "${SANITIZE_FLAGS}")
run(${CXX} -std=c++17 ${sanitize} ${CMAKE_CURRENT_LIST_DIR}/pkgconfig_consumer.cpp ${flags}
    -o ${WORK_DIR}/pkgconfig_consumer)
check_loads(${WORK_DIR}/pkgconfig_consumer ${libdir})
run(${WORK_DIR}/pkgconfig_consumer)

# The program and the designer plugin, installed beside the library, find it
# relative to themselves: they still do when the whole prefix moves.
foreach(component demo designer)
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component ${component})
endforeach()
file(RENAME ${prefix} ${WORK_DIR}/moved)
set(prefix ${WORK_DIR}/moved)
string(REPLACE ${WORK_DIR}/prefix ${prefix} libdir ${libdir})
file(GLOB_RECURSE plugin ${libdir}/qt6/plugins/designer/*.so)
if(NOT plugin)
  message(FATAL_ERROR "no designer plugin under ${libdir}/qt6/plugins/designer")
endif()
check_loads(${plugin} ${libdir})
check_loads(${prefix}/bin/ProgressDemo ${libdir})
run(bash ${SOURCE_DIR}/tools/first_frame.sh ${prefix}/bin/ProgressDemo)

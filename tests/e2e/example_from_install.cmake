# Installs the build into a scratch prefix, then configures, builds and runs
# the example against it with find_package, as a user of the package would.
#   cmake -DBUILD_DIR= -DEXAMPLE_DIR= -DWORK_DIR= -DGENERATOR= -DCXX= [-DSANITIZE_FLAGS=]
#         -P example_from_install.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}")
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

run(${CMAKE_COMMAND} -S ${EXAMPLE_DIR} -B ${WORK_DIR}/build -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release
    "-DCMAKE_CXX_FLAGS=${SANITIZE_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${SANITIZE_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
# The program finds the library through the build's run path; the test runs
# it offscreen for a moment.
run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${WORK_DIR}/build/transfer 300)

# pkg-config sees the same package.
find_program(PKG_CONFIG pkg-config)
if(PKG_CONFIG)
  file(GLOB pcdir ${prefix}/lib*/pkgconfig ${prefix}/lib/*/pkgconfig)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pcdir}
                          ${PKG_CONFIG} --modversion kestroprogress
                  RESULT_VARIABLE rc OUTPUT_VARIABLE version ERROR_VARIABLE version)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pcdir}
                          ${PKG_CONFIG} --libs kestroprogress
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pcdir}
                          ${PKG_CONFIG} --variable=includedir kestroprogress
                  OUTPUT_VARIABLE includedir OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0 OR NOT version MATCHES "^2\\.0\\.0" OR NOT out MATCHES "-lKestroProgress"
     OR NOT EXISTS ${includedir}/KestroProgress/KestroProgressWidget.h)
    message(FATAL_ERROR "pkg-config: ${version} ${out} ${includedir}")
  endif()
endif()

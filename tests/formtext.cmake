# Text form files, syntax level. pd_formtext is the reader and writer alone
# (standard library only) so that they build and test without the rest of
# the framework.
add_library(pd_formtext STATIC ${PROJECT_SOURCE_DIR}/platform/vcl/FormText.cpp)
target_include_directories(pd_formtext PUBLIC ${PROJECT_SOURCE_DIR})

pd_add_test(formtext_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/formtext_read_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/formtext_write_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/formtext_corpus_test.cpp
  LIBS pd_formtext)
target_compile_definitions(formtext_test PRIVATE PD_CORPUS_DEFAULT="${PROJECT_SOURCE_DIR}/tests/data/corpus")

if(PD_FUZZ)
  # Built from source here so that the reader itself carries the coverage
  # instrumentation.
  add_executable(fuzz_formtext ${CMAKE_CURRENT_LIST_DIR}/formtext_fuzz.cpp
                               ${PROJECT_SOURCE_DIR}/platform/vcl/FormText.cpp)
  target_include_directories(fuzz_formtext PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(fuzz_formtext PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer
                                               -fno-sanitize-recover=undefined)
  target_link_options(fuzz_formtext PRIVATE -fsanitize=fuzzer,address,undefined)
endif()

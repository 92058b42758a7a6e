# Text form files, syntax level: pd_formtext alone, without the rest of the
# framework.
if(PD_FUZZ)
  add_executable(fuzz_formtext ${CMAKE_CURRENT_LIST_DIR}/formtext_fuzz.cpp)
  target_link_libraries(fuzz_formtext PRIVATE pd_formtext)
  target_compile_options(fuzz_formtext PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer
                                               -fno-sanitize-recover=undefined)
  target_link_options(fuzz_formtext PRIVATE -fsanitize=fuzzer,address,undefined)
  return()
endif()

pd_add_test(formtext_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/formtext_read_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/formtext_write_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/formtext_corpus_test.cpp
  LIBS pd_formtext)
target_compile_definitions(formtext_test PRIVATE PD_CORPUS_DEFAULT="${PROJECT_SOURCE_DIR}/tests/data/corpus")

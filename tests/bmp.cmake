# The BMP codec: pd_bmp alone, without Qt, except where Qt's reader is the
# reference.
if(PD_FUZZ)
  add_executable(fuzz_bmp ${CMAKE_CURRENT_LIST_DIR}/bmp_fuzz.cpp)
  target_link_libraries(fuzz_bmp PRIVATE pd_bmp)
  target_compile_options(fuzz_bmp PRIVATE
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(fuzz_bmp PRIVATE -fsanitize=fuzzer,address,undefined)
  return()
endif()

pd_add_test(bmp_codec_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/bmp_codec_test.cpp LIBS pd_bmp)
# Qt's own BMP reader is the reference for the corpus comparison only.
pd_add_test(bmp_corpus_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/bmp_corpus_test.cpp LIBS pd_bmp Qt6::Gui)
target_compile_definitions(bmp_corpus_test PRIVATE
  PD_CORPUS_DEFAULT="${PROJECT_SOURCE_DIR}/tests/data/corpus")

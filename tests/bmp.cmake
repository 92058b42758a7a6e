# The BMP codec: pd_bmp alone, without Qt, except where Qt's reader is the
# reference.
if(PD_FUZZ)
  pd_add_fuzzer(fuzz_bmp SOURCES ${CMAKE_CURRENT_LIST_DIR}/bmp_fuzz.cpp LIBS pd_bmp)
  return()
endif()

pd_add_test(bmp_codec_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/bmp_codec_test.cpp LIBS pd_bmp)
# Qt's own BMP reader is the reference for the corpus comparison only.
pd_add_test(bmp_corpus_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/bmp_corpus_test.cpp LIBS pd_bmp Qt6::Gui)

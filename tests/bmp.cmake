# The BMP codec, built on its own: it needs no Qt, so its tests and its
# fuzzer do not wait for the rest of the framework.
if(PD_FUZZ)
  add_executable(fuzz_bmp
    ${PROJECT_SOURCE_DIR}/tests/bmp_fuzz.cpp
    ${PROJECT_SOURCE_DIR}/platform/vcl/BmpCodec.cpp)
  target_include_directories(fuzz_bmp PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(fuzz_bmp PRIVATE
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(fuzz_bmp PRIVATE -fsanitize=fuzzer,address,undefined)
else()
  add_library(pd_bmp STATIC ${PROJECT_SOURCE_DIR}/platform/vcl/BmpCodec.cpp)
  target_include_directories(pd_bmp PUBLIC ${PROJECT_SOURCE_DIR})

  pd_add_test(bmp_codec_test SOURCES bmp_codec_test.cpp LIBS pd_bmp)
  # Qt's own BMP reader is the reference for the corpus comparison only.
  pd_add_test(bmp_corpus_test SOURCES bmp_corpus_test.cpp LIBS pd_bmp Qt6::Gui)
  target_compile_definitions(bmp_corpus_test PRIVATE
    PD_CORPUS_DEFAULT="${PROJECT_SOURCE_DIR}/tests/data/corpus")
endif()

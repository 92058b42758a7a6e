# Text form files, syntax level: pd_formtext alone, without the rest of the
# framework.
if(PD_FUZZ)
  pd_add_fuzzer(fuzz_formtext SOURCES ${CMAKE_CURRENT_LIST_DIR}/formtext_fuzz.cpp LIBS pd_formtext)
  return()
endif()

pd_add_test(formtext_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/formtext_read_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/formtext_write_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/formtext_corpus_test.cpp
  LIBS pd_formtext)

# The memory bound against the tree's real allocations, counted by the
# program's own operator new: a program of its own.
pd_add_test(formtext_memory_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/formtext_memory_test.cpp
  LIBS pd_formtext)

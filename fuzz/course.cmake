# Test files are outside input: any bytes must compose a test or raise XmlError,
# and any typed answer must compare without a fault.
zv_fuzz(NAME fuzz_test_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_file_fuzz.cpp LIBS zv_course)

# The archive as the program opens it: a file on disk read by its path.
zv_fuzz(NAME fuzz_archive_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/archive_file_fuzz.cpp LIBS zv_archive)

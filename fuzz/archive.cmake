# The archive reader on arbitrary file bytes held in memory.
zv_fuzz(NAME fuzz_archive SOURCES ${CMAKE_CURRENT_LIST_DIR}/archive_fuzz.cpp LIBS zv_archive)

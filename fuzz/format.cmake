# Captions and templates from course data are format texts: any text must give a
# result or a ConversionError.
zv_fuzz(NAME fuzz_format SOURCES ${CMAKE_CURRENT_LIST_DIR}/format_fuzz.cpp LIBS zv_archive)

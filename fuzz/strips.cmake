# The strips' files: the image strip's list, the grid's table and the chart's data.
zv_fuzz(NAME fuzz_strips SOURCES ${CMAKE_CURRENT_LIST_DIR}/strips_fuzz.cpp LIBS zv_strips)

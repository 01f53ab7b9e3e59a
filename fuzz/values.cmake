# The value and path rules on arbitrary description text.
zv_fuzz(NAME fuzz_values SOURCES ${CMAKE_CURRENT_LIST_DIR}/values_fuzz.cpp LIBS zv_archive)

# Description files are outside input: any bytes must parse without a fault.
zv_fuzz(NAME fuzz_ini SOURCES ${CMAKE_CURRENT_LIST_DIR}/ini_fuzz.cpp LIBS zv_archive)

# The drive-path rewriting every served page goes through, and the URL mapping.
zv_fuzz(NAME fuzz_drive_paths SOURCES ${CMAKE_CURRENT_LIST_DIR}/drive_paths_fuzz.cpp LIBS zv_html)

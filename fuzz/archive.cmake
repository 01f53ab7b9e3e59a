# The archive reader on arbitrary file bytes. For coverage, configure the fuzz tree with
# -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
zv_fuzz(NAME fuzz_archive SOURCES ${CMAKE_CURRENT_LIST_DIR}/archive_fuzz.cpp LIBS zv_archive)

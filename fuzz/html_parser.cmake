# Page bytes through the HTML text extractor and DecodeEntities. The extractor's
# own sources are built again here with the sanitizers and coverage, so the
# fuzzer sees inside the library and not only the harness.
get_target_property(zv_htmlparse_dir zv_htmlparse ZV_SOURCES_DIR)
get_target_property(zv_htmlparse_sources zv_htmlparse SOURCES)
list(TRANSFORM zv_htmlparse_sources PREPEND ${zv_htmlparse_dir}/)
add_library(zv_htmlparse_fuzzing STATIC ${zv_htmlparse_sources})
target_include_directories(zv_htmlparse_fuzzing PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zv_htmlparse_fuzzing PUBLIC zv_platform Qt6::Core)
target_compile_options(zv_htmlparse_fuzzing PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
zv_fuzz(NAME fuzz_html_parser SOURCES ${CMAKE_CURRENT_LIST_DIR}/html_parser_fuzz.cpp LIBS zv_htmlparse_fuzzing)

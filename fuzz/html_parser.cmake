# Page bytes through the HTML text extractor and DecodeEntities.
zv_fuzz(NAME fuzz_html_parser SOURCES ${CMAKE_CURRENT_LIST_DIR}/html_parser_fuzz.cpp LIBS zv_htmlparse)

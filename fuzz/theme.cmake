# Theme files: inflating, the text check and the class-name rewriting.
zv_fuzz(NAME fuzz_theme SOURCES ${CMAKE_CURRENT_LIST_DIR}/theme_fuzz.cpp LIBS zv_theme)
# Theme rules as the program reads them: matching, looks, painting, layering.
zv_fuzz(NAME fuzz_theme_rules SOURCES ${CMAKE_CURRENT_LIST_DIR}/theme_rules_fuzz.cpp LIBS zv_theme)

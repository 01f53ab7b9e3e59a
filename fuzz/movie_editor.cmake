# The movie editor (SWF tag walker) on arbitrary movie bytes; zv_swf needs no widgets.
zv_fuzz(NAME fuzz_movie_editor SOURCES ${CMAKE_CURRENT_LIST_DIR}/movie_editor_fuzz.cpp LIBS zv_swf)

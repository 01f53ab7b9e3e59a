# The course's topic.xml, its option lines, and tree list files as both trees read them.
zv_fuzz(NAME fuzz_topics SOURCES ${CMAKE_CURRENT_LIST_DIR}/topics_fuzz.cpp LIBS zv_course)
zv_fuzz(NAME fuzz_options SOURCES ${CMAKE_CURRENT_LIST_DIR}/options_fuzz.cpp LIBS zv_course)
zv_fuzz(NAME fuzz_tree_list SOURCES ${CMAKE_CURRENT_LIST_DIR}/tree_list_fuzz.cpp LIBS zv_controls)

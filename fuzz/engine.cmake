# Description values through the engine's readers (integers, fonts, skins,
# anchors, cursors), and whole descriptions built into a window offscreen.
zv_fuzz(NAME fuzz_value_forms SOURCES ${CMAKE_CURRENT_LIST_DIR}/value_forms_fuzz.cpp LIBS zv_engine)
zv_fuzz(NAME fuzz_build SOURCES ${CMAKE_CURRENT_LIST_DIR}/build_fuzz.cpp LIBS zv_strips zv_controls)
# Action strings: cut into commands, then run by a built window's dispatcher.
zv_fuzz(NAME fuzz_action SOURCES ${CMAKE_CURRENT_LIST_DIR}/action_fuzz.cpp LIBS zv_strips zv_controls)
# The user's settings file as the window reads it back (position, favourites).
zv_fuzz(NAME fuzz_settings SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_fuzz.cpp LIBS zv_strips zv_controls)

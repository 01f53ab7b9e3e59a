# Hot key texts come from description files and menu key lists. HotKey.cpp is
# compiled into the target alone, so the target needs no widgets.
zv_fuzz(NAME fuzz_hotkey
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/hotkey_fuzz.cpp ${CMAKE_SOURCE_DIR}/src/engine/HotKey.cpp
  LIBS zv_archive)

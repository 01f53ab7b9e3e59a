# The movie editor (SWF tag walker) on arbitrary movie bytes. Its sources are
# built into the target, so the sanitizers and coverage reach inside it.
zv_fuzz(NAME fuzz_movie_editor
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/movie_editor_fuzz.cpp
          ${CMAKE_SOURCE_DIR}/src/media/swf/SwfBytes.cpp ${CMAKE_SOURCE_DIR}/src/media/swf/SwfMovie.cpp
          ${CMAKE_SOURCE_DIR}/src/media/swf/Actions.cpp ${CMAKE_SOURCE_DIR}/src/media/swf/HelperMovie.cpp
          ${CMAKE_SOURCE_DIR}/src/media/swf/MovieEditor.cpp
  LIBS Qt6::Core ZLIB::ZLIB)
target_include_directories(fuzz_movie_editor PRIVATE ${CMAKE_SOURCE_DIR}/src)

# zv_library(NAME <target> SOURCES ... LIBS ...): one static library per layer.
function(zv_library)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_library(${A_NAME} STATIC ${A_SOURCES})
  target_include_directories(${A_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${A_NAME} PUBLIC ${A_LIBS})
  target_compile_options(${A_NAME} PRIVATE -Wall -Wextra)
endfunction()

# zv_test(NAME <target> SOURCES ... LIBS ...): a GoogleTest binary registered with CTest.
function(zv_test)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS} zv_testsupport GTest::gtest GTest::gmock)
  target_compile_options(${A_NAME} PRIVATE -Wall -Wextra)
  include(GoogleTest)
  # The test main sets the offscreen, web-engine and message-log defaults.
  gtest_discover_tests(${A_NAME} DISCOVERY_TIMEOUT 60)
endfunction()

# Adds every sub-folder of the current folder that has a CMakeLists.txt, so a
# new test, benchmark or tool folder joins the build on its own.
function(zv_add_subfolders)
  file(GLOB entries LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(d IN LISTS entries)
    if(IS_DIRECTORY ${d} AND EXISTS ${d}/CMakeLists.txt)
      add_subdirectory(${d})
    endif()
  endforeach()
endfunction()

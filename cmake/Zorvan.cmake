# zv_library(NAME <target> SOURCES ... LIBS ...): one static library per layer.
function(zv_library)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_library(${A_NAME} STATIC ${A_SOURCES})
  target_include_directories(${A_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${A_NAME} PUBLIC ${A_LIBS})
  target_compile_options(${A_NAME} PRIVATE -Wall -Wextra)
endfunction()

# zv_test(NAME <target> SOURCES ... LIBS ...): a GoogleTest binary registered with CTest.
# Widget and web tests run offscreen so CI needs no display.
function(zv_test)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS} zv_testsupport GTest::gtest GTest::gmock)
  target_compile_options(${A_NAME} PRIVATE -Wall -Wextra)
  include(GoogleTest)
  gtest_discover_tests(${A_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu;QTWEBENGINE_DISABLE_SANDBOX=1;ZORVAN_MESSAGE_LOG=/dev/null")
endfunction()

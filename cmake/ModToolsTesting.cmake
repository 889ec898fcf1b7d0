# Small helpers so every test is declared the same way.

# modtools_add_gtest(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# A GoogleTest binary for file logic; each test case becomes one CTest entry.
function(modtools_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support_gtest GTest::gtest GTest::gtest_main)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "MODTOOLS_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
endfunction()

# modtools_add_qt_test(NAME SOURCES a.cpp LIBS lib1)
# A Qt Test binary that drives real widgets on the offscreen platform.
function(modtools_add_qt_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support_qt Qt6::Test Qt6::Widgets)
  add_test(NAME ${name} COMMAND ${name})
  # The toolkit's own one-off allocations are not ours to report.
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0;MODTOOLS_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
endfunction()

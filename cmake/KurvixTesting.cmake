find_package(GTest REQUIRED)
include(GoogleTest)

# kurvix_add_test(NAME SOURCES files... LIBS targets... [LABELS labels...])
# One test program, registered case by case with ctest, run without a display.
function(kurvix_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set(env "QT_QPA_PLATFORM=offscreen" "LC_ALL=C.UTF-8")
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "${env}" LABELS "${ARG_LABELS}"
    DISCOVERY_TIMEOUT 30)
endfunction()

find_package(GTest REQUIRED)
include(GoogleTest)

# kurvix_add_test(NAME SOURCES files... LIBS targets... [LABELS labels...]
#                 [LAUNCHER script] [LOCK resource])
# One test program, registered case by case with ctest, run without a display
# (Qt's offscreen platform), or with each case run through the launcher script,
# which gives it the display it runs on.
# Cases that share a lock's name never run at the same time.
function(kurvix_add_test name)
  cmake_parse_arguments(ARG "" "LAUNCHER;LOCK" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(ARG_LAUNCHER)
    # ctest runs the listing and every case through the emulator command.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${ARG_LAUNCHER})
  endif()
  # One value per property: gtest_discover_tests splits list values apart, which
  # would turn the second variable and the labels into property names. An empty
  # value is dropped the same way, so absent labels and locks are left out.
  set(properties ENVIRONMENT_MODIFICATION "LC_ALL=set:C.UTF-8")
  if(NOT ARG_LAUNCHER)
    list(APPEND properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  if(ARG_LOCK)
    list(APPEND properties RESOURCE_LOCK "${ARG_LOCK}")
  endif()
  gtest_discover_tests(${name} PROPERTIES ${properties} DISCOVERY_TIMEOUT 30)
endfunction()

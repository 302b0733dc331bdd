# zr_add_test_suite(NAME dir LIBS libs... [LABELS labels...] [SERIAL])
# Builds every .cpp in a test folder and its subfolders into one executable and registers its
# cases with CTest.
# SERIAL runs each case with no other test beside it: for suites that walk whole roads over
# local servers with real-time deadlines, which a fully loaded machine would starve.
function(zr_add_test_suite name dir)
  cmake_parse_arguments(ARG "SERIAL" "" "LIBS;LABELS" ${ARGN})
  # A suite's folder may hold subfolders by subsystem.
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/main/TestMain.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    ZR_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ZR_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures")
  set(labels ${ARG_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  set(serial FALSE)
  if(ARG_SERIAL)
    set(serial TRUE)
  endif()
  # Parameterised cases are named by their suites' name generators; without NO_PRETTY_VALUES
  # CMake would append the bytes of each case's value to its name.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES TIMEOUT 300 RUN_SERIAL ${serial})
  # The discovery would hand on only the first of several labels: a file of its own, which
  # CTest reads after the discovered cases, labels them.
  set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  file(WRITE ${labels_file}
    "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${labels}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
endfunction()

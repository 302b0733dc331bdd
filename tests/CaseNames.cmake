# Fails when a test CTest lists is named by its parameter's bytes or by its bare index, as a
# parameterised case without a name generator is: such names say nothing of the case.
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -N WORKING_DIRECTORY ${BUILD_DIR}
  OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest -N failed in ${BUILD_DIR}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*(byte object|GetParam\\(\\)|/[0-9]+\n)" unreadable "${listing}")
if(unreadable)
  string(REPLACE ";" "\n" unreadable "${unreadable}")
  message(FATAL_ERROR "tests whose names do not name their case:\n${unreadable}")
endif()

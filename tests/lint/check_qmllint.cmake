# Runs qmllint over the QML module through its build target. Its exit code follows its
# settings (a .qmllint.ini can lower a category), so any "Warning:" line fails the check too.
execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target all_qmllint
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR output MATCHES "Warning:")
    message(FATAL_ERROR "qmllint found problems:\n${output}")
endif()

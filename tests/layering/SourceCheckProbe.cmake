# Writes a source of two lines, FIRST that the check passes and SECOND that it
# refuses, into PROBE_DIR, and expects scripts/format.sh CHECK to fail naming
# line 2 alone.
file(REMOVE_RECURSE ${PROBE_DIR})
file(WRITE ${PROBE_DIR}/Probe.cpp "${FIRST}\n${SECOND}\n")
execute_process(
    COMMAND bash ${SOURCE_DIR}/scripts/format.sh ${CHECK} ${PROBE_DIR}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

if(result EQUAL 0)
    message(FATAL_ERROR "The check ${CHECK} passed: ${SECOND}")
endif()
if(NOT output MATCHES "Probe.cpp:2:" OR output MATCHES "Probe.cpp:1:")
    message(FATAL_ERROR "The check ${CHECK} should name line 2 of Probe.cpp alone:\n${output}")
endif()

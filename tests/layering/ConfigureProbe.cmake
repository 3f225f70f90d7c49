# Configures the project in BUILD_DIR with one forbidden link or include root
# added to LIBRARY (KIND "link" or "include", ITEM the library or folder), and
# expects configuration to fail for it and no other reason.
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -G ${GENERATOR}
        -DCMAKE_CXX_COMPILER=${COMPILER} "-DDRAVO_LAYERING_PROBE=${LIBRARY} ${KIND} ${ITEM}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

if(result EQUAL 0)
    message(FATAL_ERROR "The project configured with the ${KIND} ${ITEM} added to ${LIBRARY}")
endif()
string(FIND "${output}" "${LIBRARY} may not ${KIND} ${ITEM}\n" at)
if(at EQUAL -1)
    message(FATAL_ERROR "Configuration failed for another reason than the ${KIND} ${ITEM} of ${LIBRARY}:\n${output}")
endif()

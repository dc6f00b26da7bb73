# Runs the game and passes when it stops at once with a failed exit whose last line on the error
# stream matches EXPECT.
#   cmake -DGAME=<vorna> -DDATA_DIR=<folder> -DCONTENT=<folder> -DEXPECT=<regex> [-DDATA_IS_FILE=ON] -P ExpectStartUpStop.cmake
file(REMOVE_RECURSE ${DATA_DIR})
if(DATA_IS_FILE)
  file(WRITE ${DATA_DIR} "")
endif()
execute_process(COMMAND ${GAME} --seconds 60 --time-factor 100 --data-dir ${DATA_DIR} --content ${CONTENT}
                RESULT_VARIABLE _result ERROR_VARIABLE _errors OUTPUT_QUIET TIMEOUT 50)
file(REMOVE_RECURSE ${DATA_DIR})
string(STRIP "${_errors}" _errors)
string(REGEX REPLACE ".*\n" "" _last "${_errors}")
if(_result EQUAL 0 OR NOT _result MATCHES "^[0-9]+$")
  message(FATAL_ERROR "the game ended with '${_result}', not a failed exit; last line: ${_last}")
endif()
if(NOT _last MATCHES "${EXPECT}")
  message(FATAL_ERROR "the last line does not match '${EXPECT}': ${_last}")
endif()
message(STATUS "stopped with exit ${_result}: ${_last}")

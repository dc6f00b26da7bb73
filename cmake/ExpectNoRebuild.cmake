# Configures the build tree again, as every run of the game does, and passes when building TARGET
# then has nothing to do: a configure that rewrites a build input would make every start rebuild.
# Run on a built tree; it runs alone, since a faulty rebuild replaces the game.
#   cmake -DSOURCE=<src> -DBUILD=<tree> -DNINJA=<ninja> -DTARGET=<target> -P ExpectNoRebuild.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD} RESULT_VARIABLE _result OUTPUT_QUIET)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "configuring ${BUILD} failed")
endif()
# A real build: a dry run cannot look past the check of the source globs, which always runs.
execute_process(COMMAND ${NINJA} -C ${BUILD} -d explain ${TARGET} RESULT_VARIABLE _result OUTPUT_VARIABLE _out
                ERROR_VARIABLE _explain)
if(NOT _result EQUAL 0 OR NOT _out MATCHES "no work to do")
  message(FATAL_ERROR "after a configure, building ${TARGET} did work (was the tree built before?):\n${_explain}${_out}")
endif()

# A headless test of an example, as a user's own project has one:
#   cmake -DPROGRAM=... -DKEYS=... -DSNAPSHOT=NAME -DEXPECTED=FILE.png -DWORK=DIR [-DARGS=...] -P snapshot_test.cmake
# runs PROGRAM headless with the key script KEYS (which takes {snap NAME})
# and compares snapshot NAME with the reference picture EXPECTED, byte for
# byte. A different picture is kept as WORK/NAME.png.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY DOSVGA_DISPLAY=headless
    "DOSVGA_KEYS=${KEYS}" DOSVGA_SNAPSHOT=${WORK} ${PROGRAM} ${args}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with status ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${SNAPSHOT}.png ${EXPECTED} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${WORK}/${SNAPSHOT}.png is not the picture of ${EXPECTED}")
endif()

# The README's resource-script example compiles with windres: -DREADME= -DWINDRES= -DINCLUDE= -DOUT=
file(READ ${README} text)
string(REGEX MATCH "```rc\n([^`]*)```" block "${text}")
if(NOT CMAKE_MATCH_1)
  message(FATAL_ERROR "no rc example in the README")
endif()
file(WRITE ${OUT}/readme_example.rc "${CMAKE_MATCH_1}")
execute_process(COMMAND ${WINDRES} -I ${INCLUDE} ${OUT}/readme_example.rc -O res
                -o ${OUT}/readme_example.res RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc)
  message(FATAL_ERROR "windres refused the README example: ${err}")
endif()
message(STATUS "the README example compiles")

# Compiles the script round trip's resource script into a resource-only DLL (no code, no entry
# point): -DDIR= -DWINDRES= -DCC= -DINCLUDE=
file(REMOVE ${DIR}/roundtrip.o ${DIR}/roundtrip.dll)
execute_process(COMMAND ${WINDRES} -I ${INCLUDE} ${DIR}/roundtrip.rc -O coff -o ${DIR}/roundtrip.o
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc)
  message(FATAL_ERROR "windres refused the script: ${err}")
endif()
execute_process(COMMAND ${CC} -shared -nostdlib -Wl,-e,0 -o ${DIR}/roundtrip.dll ${DIR}/roundtrip.o
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc)
  message(FATAL_ERROR "linking the resource DLL failed: ${err}")
endif()
message(STATUS "roundtrip.dll compiled from the written script")

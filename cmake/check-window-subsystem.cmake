# Fails unless the Windows program PROGRAM is a window program (PE subsystem 2, "Windows GUI"):
# one built for the console opens a console beside its window when started from Explorer.
#
#   cmake -DOBJDUMP=<objdump> -DPROGRAM=<file.exe> -P check-window-subsystem.cmake
execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE header RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read the header of ${PROGRAM}")
endif()
string(REGEX MATCH "Subsystem[ \t]+[0-9a-fA-F]+[ \t]+\\(([^)]*)\\)" line "${header}")
if(NOT CMAKE_MATCH_1 STREQUAL "Windows GUI")
  message(FATAL_ERROR "${PROGRAM} is built for the subsystem '${CMAKE_MATCH_1}', not for "
                      "'Windows GUI': started from Explorer it would open a console")
endif()

# Checks a program before it is shipped, and stops with every fault named:
#   cmake -D EXE=<file> -D OBJDUMP=<MinGW objdump> [-D MAX_BYTES=<n>]
#         [-D ALLOWED_IMPORTS=<windows-imports.txt>] -P check_executable.cmake
# It must be stripped (no symbol table), at most MAX_BYTES long, and import
# nothing that the allow-list does not name ("DLL function" lines).
cmake_minimum_required(VERSION 3.25)

set(faults "")
execute_process(COMMAND "${OBJDUMP}" -t -p "${EXE}" OUTPUT_VARIABLE dump RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXE}: ${OBJDUMP} cannot read it: ${error}")
endif()

if(NOT dump MATCHES "SYMBOL TABLE:\nno symbols")
  list(APPEND faults "it is not stripped: it holds a symbol table")
endif()

file(SIZE "${EXE}" size)
if(DEFINED MAX_BYTES AND size GREATER MAX_BYTES)
  list(APPEND faults "it is ${size} bytes, over ${MAX_BYTES}")
endif()

if(DEFINED ALLOWED_IMPORTS)
  file(STRINGS "${ALLOWED_IMPORTS}" allowed REGEX "^[^#]")
  string(REPLACE "\n" ";" lines "${dump}")
  set(dll "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^\tDLL Name: (.+)$")
      set(dll "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^\t[0-9a-f]+\t +[0-9]+ +([^ ]+)$" AND NOT dll STREQUAL "")
      if(NOT "${dll} ${CMAKE_MATCH_1}" IN_LIST allowed)
        list(APPEND faults "it imports ${dll} ${CMAKE_MATCH_1}, which ${ALLOWED_IMPORTS} does not allow")
      endif()
    elseif(line STREQUAL "")
      set(dll "")
    endif()
  endforeach()
endif()

if(faults)
  list(JOIN faults "\n  " faults)
  message(FATAL_ERROR "${EXE} must not be shipped:\n  ${faults}")
endif()

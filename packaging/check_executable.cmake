# Checks a program before it is shipped, and stops with every fault named:
#   cmake -D EXE=<file> -D OBJDUMP=<MinGW objdump> [-D MAX_BYTES=<n>]
#         [-D ALLOWED_IMPORTS=<windows-imports.txt>] -P check_executable.cmake
# It must be stripped (no symbol table), at most MAX_BYTES long, and import
# nothing that the allow-list does not name ("DLL function" lines), each
# import read by name (imports.cmake). Its headers (subsystem, relocation,
# time stamp) are the Windows tests' to check, not this step's.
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
  include("${CMAKE_CURRENT_LIST_DIR}/imports.cmake")
  file(STRINGS "${ALLOWED_IMPORTS}" allowed REGEX "^[^#]")
  read_imports("${dump}" imports import_faults)
  list(APPEND faults ${import_faults})
  foreach(import IN LISTS imports)
    if(NOT import IN_LIST allowed)
      list(APPEND faults "it imports ${import}, which ${ALLOWED_IMPORTS} does not allow")
    endif()
  endforeach()
endif()

if(faults)
  list(JOIN faults "\n  " faults)
  message(FATAL_ERROR "${EXE} must not be shipped:\n  ${faults}")
endif()

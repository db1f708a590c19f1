# Reads the functions that a Windows program imports, from the text of
# MinGW's `objdump -p`, in the formats of binutils 2.40 and 2.44:
#   2.40   <TAB>5025c<TAB>  277  DeleteCriticalSection
#   2.44   <TAB>00050160  <none>  0115  DeleteCriticalSection
# A line of an import block that is neither (an import by ordinal, or a
# format not known here) is a fault, and so is a table with no import in it:
# a check that reads nothing must not pass.
#
# Included: read_imports(<objdump -p text> <imports var> <faults var>), each
# import as "DLL function". Run as a script, it prints them, a line each, and
# fails with the faults:
#   cmake -D DUMP=<objdump -p output> -P imports.cmake
#   cmake -D EXE=<program> -D OBJDUMP=<MinGW objdump> -P imports.cmake
cmake_minimum_required(VERSION 3.25)

function(read_imports dump imports_var faults_var)
  set(imports "")
  set(faults "")
  set(dll "")
  # Lines as list items; a ; of the text would split one.
  string(REPLACE ";" "\\;" dump "${dump}")
  string(REPLACE "\n" ";" lines "${dump}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^\tDLL Name: (.+)$")
      set(dll "${CMAKE_MATCH_1}")
    elseif(line STREQUAL "")
      set(dll "")
    elseif(dll STREQUAL "" OR line MATCHES "^\tvma: ")
    elseif(line MATCHES "^\t[0-9a-f]+\t +[0-9]+  ([^ <][^ ]*)$")
      list(APPEND imports "${dll} ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^\t[0-9a-f]+  <none>  [0-9a-f]+  ([^ <][^ ]*)$")
      list(APPEND imports "${dll} ${CMAKE_MATCH_1}")
    else()
      list(APPEND faults "an import of ${dll} that is not read by name: \"${line}\"")
    endif()
  endforeach()
  if(imports STREQUAL "" AND faults STREQUAL "")
    list(APPEND faults "no import was read from objdump's text")
  endif()
  set(${imports_var} "${imports}" PARENT_SCOPE)
  set(${faults_var} "${faults}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(DEFINED DUMP)
    file(READ "${DUMP}" dump)
  else()
    execute_process(COMMAND "${OBJDUMP}" -p "${EXE}" OUTPUT_VARIABLE dump RESULT_VARIABLE result
                    ERROR_VARIABLE error)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${EXE}: ${OBJDUMP} cannot read it: ${error}")
    endif()
  endif()
  read_imports("${dump}" imports faults)
  foreach(import IN LISTS imports)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${import}")
  endforeach()
  if(faults)
    list(JOIN faults "\n  " faults)
    message(FATAL_ERROR "  ${faults}")
  endif()
endif()

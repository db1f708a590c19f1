# Makes the release zip of a Windows build and its checksum:
#   cmake -D BUILD=<build dir> -D SOURCE=<source dir> -D NAME=tolvex-<version>-<arch>
#         -D OBJDUMP=<MinGW objdump> [-D MAX_BYTES=<n>] [-D ALLOWED_IMPORTS=<list>]
#         -P package.cmake
# It first checks tolvex.exe as check_executable.cmake does, and ships
# nothing that fails.
# The same sources give the same bytes: the files go in a fixed order, with
# fixed permissions and one time, SOURCE_DATE_EPOCH or else the last
# commit's. Info-ZIP's zip writes them: CMake's own archive writer records
# each file's access and change times, which no two builds share.
cmake_minimum_required(VERSION 3.25)

set(EXE "${BUILD}/tolvex.exe")
include("${CMAKE_CURRENT_LIST_DIR}/check_executable.cmake")
find_program(zip_program zip NO_CACHE)
if(NOT zip_program)
  message(FATAL_ERROR "Info-ZIP's zip is not installed: apt-get install zip (scripts/release does)")
endif()

set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch STREQUAL "")
  execute_process(COMMAND git -C "${SOURCE}" log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  set(epoch 315532800)  # 1980-01-01, the earliest time a zip holds
endif()

set(stage "${BUILD}/package")
set(files LICENSE.txt README.txt SHA256SUMS tolvex.exe try-without-programmer/tolvex.exe
          try-without-programmer/zarnite.dll)
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}/try-without-programmer")
file(COPY_FILE "${BUILD}/LICENSE.txt" "${stage}/LICENSE.txt")
file(COPY_FILE "${BUILD}/README.txt" "${stage}/README.txt")
file(COPY_FILE "${BUILD}/tolvex.exe" "${stage}/tolvex.exe")
file(COPY_FILE "${BUILD}/tolvex.exe" "${stage}/try-without-programmer/tolvex.exe")
file(COPY_FILE "${BUILD}/zarnite.dll" "${stage}/try-without-programmer/zarnite.dll")
set(sums "")
foreach(file IN LISTS files)
  if(NOT file STREQUAL "SHA256SUMS")
    file(SHA256 "${stage}/${file}" hash)
    string(APPEND sums "${hash}  ${file}\n")
  endif()
endforeach()
file(WRITE "${stage}/SHA256SUMS" "${sums}")

set(zip "${BUILD}/${NAME}.zip")
file(REMOVE "${zip}")
execute_process(COMMAND chmod 644 ${files} WORKING_DIRECTORY "${stage}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND touch -d "@${epoch}" ${files} WORKING_DIRECTORY "${stage}" COMMAND_ERROR_IS_FATAL ANY)
# -X: no owner or extra times; -D: no folder entries; UTC, since zip keeps
# local times.
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${zip_program} -q -X -D -9 "${zip}" ${files}
                WORKING_DIRECTORY "${stage}" COMMAND_ERROR_IS_FATAL ANY)
file(SHA256 "${zip}" hash)
file(WRITE "${zip}.sha256" "${hash}  ${NAME}.zip\n")
message(STATUS "${zip}: ${hash}")

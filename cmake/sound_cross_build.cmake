# A Windows build folder first configured while the cross compiler was
# missing (by an older toolchain file) keeps what that configure cached: no
# -Os or -DNDEBUG, and the host's ar, ranlib and strip. It would build a
# program that no test made, so the configure stops and says how to start
# the folder afresh.
set(stale "")
if(NOT CMAKE_CXX_FLAGS_MINSIZEREL MATCHES "-Os")
  list(APPEND stale "CMAKE_CXX_FLAGS_MINSIZEREL is \"${CMAKE_CXX_FLAGS_MINSIZEREL}\"")
endif()
foreach(tool CMAKE_AR CMAKE_RANLIB CMAKE_STRIP CMAKE_OBJCOPY CMAKE_OBJDUMP)
  get_filename_component(name "${${tool}}" NAME)
  if(NOT name MATCHES "^${MINGW_TRIPLET}-")
    list(APPEND stale "${tool} is \"${${tool}}\"")
  endif()
endforeach()
if(stale)
  get_filename_component(preset "${CMAKE_BINARY_DIR}" NAME)
  list(JOIN stale "; " stale)
  message(FATAL_ERROR
    "${CMAKE_BINARY_DIR} keeps the settings of a configure without the MinGW-w64 cross "
    "compiler (${stale}). Configure it afresh: cmake --fresh --preset ${preset}")
endif()

# What both MinGW-w64 toolchain files share; each sets MINGW_TRIPLET and
# MINGW_PACKAGES first.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-win32)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)
set(CMAKE_DLLTOOL ${MINGW_TRIPLET}-dlltool)
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# A configure that goes on without the cross compiler caches what it found
# instead (no -Os, the host's ar and strip), and every later configure of
# the folder keeps it. Stopping here, before the compiler is looked for,
# leaves nothing of the kind behind: once the compiler is installed, the
# next configure of the same folder is a sound one.
find_program(mingw_compiler ${CMAKE_CXX_COMPILER} NO_CACHE)
if(NOT mingw_compiler)
  message(FATAL_ERROR
    "The MinGW-w64 cross compiler ${CMAKE_CXX_COMPILER} is not installed. Install it "
    "(apt-get install ${MINGW_PACKAGES}; scripts/release and scripts/test do), then configure again.")
endif()

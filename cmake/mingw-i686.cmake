# Cross-building for Windows with Debian's MinGW-w64 (i686, win32 threads:
# no winpthread DLL to ship).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(MINGW_TRIPLET i686-w64-mingw32)
set(MINGW_PACKAGES g++-mingw-w64-i686-win32 binutils-mingw-w64-i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)

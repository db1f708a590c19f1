# Cross-building for Windows with Debian's MinGW-w64 (x86_64, win32 threads:
# no winpthread DLL to ship).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_TRIPLET x86_64-w64-mingw32)
set(MINGW_PACKAGES g++-mingw-w64-x86-64-win32 binutils-mingw-w64-x86-64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)

# Cross build for 32-bit Windows with Debian's mingw-w64 (g++-mingw-w64-i686-posix); the test
# programs run under 32-bit Wine.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(mingw_triple i686-w64-mingw32)
set(wine_arch win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-toolchain.cmake)

# Doubles in SSE registers, as on x86-64: x87's 80-bit intermediates would round some results
# differently.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

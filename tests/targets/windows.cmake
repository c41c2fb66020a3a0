# The Windows helper target, of the build's own width: a 32-bit build has velmora_target32, a
# 64-bit one velmora_target64 (one mingw-w64 toolchain builds one width). Its image sits above
# the ranges tests map, and its stack is small, so that Wine's start-up stays below the fixed low
# addresses (the harness reserves them before the target runs).
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(target velmora_target64)
else()
  set(target velmora_target32)
endif()
set(VELMORA_WINDOWS_TARGET ${target} PARENT_SCOPE)  # for the harness
add_executable(${target} target_windows.cpp)
target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
target_link_options(${target} PRIVATE -Wl,--image-base,0x30000000 -Wl,--stack,0x100000)
target_link_libraries(${target} PRIVATE platform velmora_warnings)

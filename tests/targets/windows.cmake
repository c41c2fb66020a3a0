# The Windows helper target, a 32-bit program. Its image sits above the ranges tests map, and its
# stack is small, so that Wine's start-up stays below the fixed low addresses (the harness
# reserves them before the target runs).
add_executable(velmora_target32 target_windows.cpp)
target_include_directories(velmora_target32 PRIVATE ${PROJECT_SOURCE_DIR})
target_link_options(velmora_target32 PRIVATE -Wl,--image-base,0x30000000 -Wl,--stack,0x100000)
target_link_libraries(velmora_target32 PRIVATE platform velmora_warnings)

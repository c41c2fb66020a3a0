# The Windows helper target. Its image sits high and its stack is small, so that Wine's start-up
# leaves the fixed low addresses free for the pages it maps there.
add_executable(target_windows target_windows.cpp)
target_include_directories(target_windows PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(target_windows PRIVATE velmora_warnings)
target_link_options(target_windows PRIVATE -Wl,--image-base,0x10000000 -Wl,--stack,0x100000)

# The Windows harness: one target, of the build's own width (tests/targets/windows.cmake). A
# 32-bit build cannot read a 64-bit process, and one mingw-w64 toolchain builds only one width, so
# the other width has no target here. Under Wine the Unix root is drive Z:.
target_sources(test_support PRIVATE target_process_windows.cpp)
if(CMAKE_CROSSCOMPILING)
  set(wine_drive "Z:")
endif()
set(target_path "${wine_drive}$<TARGET_FILE:${VELMORA_WINDOWS_TARGET}>")
if(VELMORA_WINDOWS_TARGET STREQUAL "velmora_target64")
  target_compile_definitions(test_support PRIVATE "VELMORA_TARGET32_PATH=\"\""
                                                  "VELMORA_TARGET64_PATH=\"${target_path}\"")
else()
  target_compile_definitions(test_support PRIVATE "VELMORA_TARGET32_PATH=\"${target_path}\""
                                                  "VELMORA_TARGET64_PATH=\"\"")
endif()
add_dependencies(test_support ${VELMORA_WINDOWS_TARGET})

add_executable(test_support_tests target_process_windows_test.cpp target_process_shared_test.cpp)
target_link_libraries(test_support_tests PRIVATE test_support GTest::gtest_main velmora_warnings)
gtest_discover_tests(test_support_tests)

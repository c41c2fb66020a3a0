# The Windows harness: one 32-bit target and no 64-bit one (a 32-bit build cannot read a 64-bit
# process). Under Wine the Unix root is drive Z:.
target_sources(test_support PRIVATE target_process_windows.cpp)
if(CMAKE_CROSSCOMPILING)
  set(wine_drive "Z:")
endif()
target_compile_definitions(test_support PRIVATE
  "VELMORA_TARGET32_PATH=\"${wine_drive}$<TARGET_FILE:velmora_target32>\""
  "VELMORA_TARGET64_PATH=\"\"")
add_dependencies(test_support velmora_target32)

add_executable(test_support_tests target_process_windows_test.cpp target_process_shared_test.cpp)
target_link_libraries(test_support_tests PRIVATE test_support GTest::gtest_main velmora_warnings)
gtest_discover_tests(test_support_tests)

# The port contract over the Windows backend and its helper target, and what only the Windows
# backend shows.
target_sources(platform_tests PRIVATE process_port_contract_test.cpp)

add_executable(windows_process_port_test windows_process_port_test.cpp page_access_test.cpp)
target_link_libraries(windows_process_port_test PRIVATE platform test_support GTest::gtest_main
                                                        velmora_warnings)
gtest_discover_tests(windows_process_port_test)

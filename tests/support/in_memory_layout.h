#pragma once

// A fake process in the in-memory backend that holds exactly what a helper target maps, so a
// test can run the same checks on it as on the real targets.

#include <string>

#include "platform/in_memory/in_memory_process_port.h"

namespace velmora::test {

// Adds the process and maps the pages of target_layout.h into it, neighbouring pages of one
// access joined into one region as the kernel joins them. False when the pid is taken.
bool AddLayoutProcess(platform::InMemoryProcessPort& port, platform::ProcessId pid,
                      platform::PointerWidth width, std::string name);

}  // namespace velmora::test

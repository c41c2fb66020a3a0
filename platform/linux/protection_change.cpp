#include "platform/linux/protection_change.h"

namespace velmora::platform::procfs {

// Not there yet: the change needs the target stopped under ptrace to run mprotect itself. Until
// then every change is refused.
bool ChangeProtection(const ProcessHandle&, Address, std::uint64_t, std::uint32_t) {
  return false;
}

}  // namespace velmora::platform::procfs

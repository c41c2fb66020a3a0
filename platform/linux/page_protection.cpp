#include "platform/linux/page_protection.h"

#include <sys/mman.h>

namespace velmora::platform {

std::optional<ProtFlags> PageProtectionToProt(std::uint32_t protect) {
  switch (protect) {
    case 0x01:
      return ProtFlags{PROT_NONE, false};
    case 0x02:
      return ProtFlags{PROT_READ, false};
    case 0x04:
      return ProtFlags{PROT_READ | PROT_WRITE, false};
    case 0x08:
      return ProtFlags{PROT_READ | PROT_WRITE, true};
    case 0x10:
      return ProtFlags{PROT_EXEC, false};
    case 0x20:
      return ProtFlags{PROT_READ | PROT_EXEC, false};
    case 0x40:
      return ProtFlags{PROT_READ | PROT_WRITE | PROT_EXEC, false};
    case 0x80:
      return ProtFlags{PROT_READ | PROT_WRITE | PROT_EXEC, true};
    default:
      return std::nullopt;
  }
}

}  // namespace velmora::platform

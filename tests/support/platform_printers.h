#pragma once

// How GoogleTest shows the platform's value types in test names and failure messages.

#include <ios>
#include <ostream>

#include "platform/process_port.h"

namespace velmora::platform {

inline void PrintTo(PointerWidth width, std::ostream* out) {
  *out << (width == PointerWidth::Bits32 ? "32-bit" : "64-bit");
}

inline void PrintTo(const RegionInfo& region, std::ostream* out) {
  *out << std::hex << "{base 0x" << region.base << ", size 0x" << region.size << ", state 0x"
       << region.state << ", protect 0x" << region.protect << ", type 0x" << region.type
       << ", allocation 0x" << region.allocationBase << "/0x" << region.allocationProtect << "}"
       << std::dec;
}

}  // namespace velmora::platform

#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "window/logic/value_views.h"

namespace velmora::window::testing {

// Eight bytes written as in a memory dump, "41 00 42 00 43 00 44 00".
inline Bytes8 B8(std::string_view dump) {
  Bytes8 bytes{};
  std::istringstream in{std::string(dump)};
  unsigned value = 0;
  for (std::size_t i = 0; i < bytes.size() && (in >> std::hex >> value); ++i) {
    bytes[i] = static_cast<std::uint8_t>(value);
  }
  return bytes;
}

}  // namespace velmora::window::testing

#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "window/logic/value_views.h"

namespace velmora::window {

// The value of the first sizeof(T) bytes read little-endian, b1 least significant, whatever
// the machine's own byte order.
template <typename T>
T LittleEndian(const Bytes8& bytes) {
  static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8);
  using Unsigned = std::conditional_t<
      sizeof(T) == 1, std::uint8_t,
      std::conditional_t<sizeof(T) == 2, std::uint16_t,
                         std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
  std::uint64_t value = 0;
  for (std::size_t i = sizeof(T); i-- > 0;) value = (value << 8) | bytes[i];
  return std::bit_cast<T>(static_cast<Unsigned>(value));
}

}  // namespace velmora::window

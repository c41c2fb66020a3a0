#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <span>
#include <type_traits>

namespace velmora::text {

// The value whose little-endian bytes begin `bytes`: an integer or floating-point number read
// from its first sizeof(T) bytes, completed with zero bytes when there are fewer. So two bytes
// FF FF read as uint32_t give 65535, and no bytes give 0.
template <class T>
T GetDataFromBytes(std::span<const std::byte> bytes) {
  static_assert(std::is_arithmetic_v<T>, "an integer or floating-point type");
  static_assert(std::endian::native == std::endian::little, "values are read little-endian");
  std::byte raw[sizeof(T)] = {};
  std::copy_n(bytes.begin(), std::min(bytes.size(), sizeof(T)), raw);
  T value;
  std::memcpy(&value, raw, sizeof(T));
  return value;
}

}  // namespace velmora::text

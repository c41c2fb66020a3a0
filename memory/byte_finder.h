#pragma once

// Finding a byte pattern in a buffer, as fast as the buffer can be read: sixteen places at a
// time are tested for the pattern's first and last byte, and only the rare place where both match
// is compared whole.

#include <cstddef>
#include <cstdint>
#include <span>

namespace velmora::memory {

inline constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// The offset of the first occurrence of the pattern in the bytes, or kNotFound; an empty pattern
// is found nowhere.
std::size_t FindBytes(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> pattern);

}  // namespace velmora::memory

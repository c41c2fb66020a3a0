#pragma once

// The low range that the test harness reserves in a Windows helper target while it is still
// suspended. Under Wine the loader's own stack and heaps would otherwise take these addresses
// before the target's main runs; the target releases the reservation and maps its pages there at
// once, leaving the rest free, as tests map pages of their own next to the layout's.

#include <cstdint>

namespace velmora::target_layout::windows {

inline constexpr std::uint32_t kPlaceholderBase = 0x400000;
inline constexpr std::uint32_t kPlaceholderSize = 0x400000;

}  // namespace velmora::target_layout::windows

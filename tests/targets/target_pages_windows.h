#pragma once

// The pages of target_layout.h as the Windows helper maps them: where, how large, and with what
// protection once filled. The test harness reserves the same ranges in the suspended helper,
// because under Wine the loader's own stack and heaps would otherwise take these low addresses
// before the helper's main runs.

#include <cstdint>

#include "tests/targets/target_layout.h"

namespace velmora::target_layout::windows {

// Page protections in the Windows encoding, spelt out so this header needs no windows.h.
inline constexpr std::uint32_t kReadWrite = 0x04;
inline constexpr std::uint32_t kReadOnly = 0x02;
inline constexpr std::uint32_t kNoAccess = 0x01;

struct FixedPage {
  std::uint32_t address;
  std::uint32_t size;
  std::uint32_t protect;
};

inline constexpr FixedPage kFixedPages[] = {
    {kChainBase, kPageSize, kReadWrite},     {kChainSecond, kPageSize, kReadWrite},
    {kChainThird, kPageSize, kReadWrite},    {kEdgePage, kPageSize, kReadWrite},
    {kUnreadablePage, kPageSize, kNoAccess}, {kReadOnlyPage, kPageSize, kReadOnly},
};

// One reservation per allocation: the edge page and the unreadable page after it share one, so
// the two are neighbours with no gap between them.
struct Reservation {
  std::uint32_t address;
  std::uint32_t size;
};

inline constexpr Reservation kReservations[] = {
    {kChainBase, kPageSize},    {kChainSecond, kPageSize},  {kChainThird, kPageSize},
    {kEdgePage, 2 * kPageSize}, {kReadOnlyPage, kPageSize},
};

}  // namespace velmora::target_layout::windows

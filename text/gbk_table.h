#pragma once

// The GBK double-byte grid: the Unicode of each pair of a lead byte 0x81-0xFE and a trail byte
// 0x40-0xFE, row by lead byte; 0 where the pair is no character (the trail 0x7F never is).

#include <cstddef>
#include <cstdint>

namespace velmora::text {

inline constexpr unsigned kGbkFirstLead = 0x81;
inline constexpr unsigned kGbkLastLead = 0xFE;
inline constexpr unsigned kGbkFirstTrail = 0x40;
inline constexpr unsigned kGbkLastTrail = 0xFE;
inline constexpr std::size_t kGbkLeadCount = kGbkLastLead - kGbkFirstLead + 1;
inline constexpr std::size_t kGbkTrailCount = kGbkLastTrail - kGbkFirstTrail + 1;

extern const std::uint16_t kGbkDoubleByteTable[kGbkLeadCount * kGbkTrailCount];

}  // namespace velmora::text

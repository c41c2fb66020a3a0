#pragma once

// Where the flip command of the helper targets keeps its words, shared by the target and the
// tests: the flipping page at the command's address, and beside it a page that stays writable.

#include <cstdint>

namespace velmora::flip_words {

// Offsets from the command's address.
inline constexpr std::uint64_t kWord = 0;           // the word the writer changes (8 bytes)
inline constexpr std::uint64_t kAttempts = 0x1000;  // the writer's count of finished writes
inline constexpr std::uint64_t kRounds = 0x1008;    // the target's count of read-only phases

}  // namespace velmora::flip_words

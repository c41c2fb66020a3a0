#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "text/letter_case.h"

namespace velmora::text {

// The 1-based byte position of the first occurrence of `sub` in `text` that begins at or after
// the 1-based `start`, or -1 when there is none. An occurrence is tried only at the start of a
// character, counting from `start`: a double-byte character (first byte 0x80 or above) is one
// character, so a match never begins on its second byte. A start of 1 or less searches from
// the first byte; a start past the end, an empty `sub` or an empty text find nothing.
std::int32_t FindText(std::string_view text, std::string_view sub, std::int32_t start = 1,
                      LetterCase letterCase = LetterCase::kExact);

// The 1-based position of the first occurrence of `pattern` in `bytes` that begins at or after
// the 1-based `start`, or -1 when there is none or the pattern is empty. Every byte position
// counts (bytes have no characters). A start of 1 or less searches from the first byte; a start
// past the end finds nothing.
std::int64_t FindBytes(std::span<const std::byte> bytes, std::span<const std::byte> pattern,
                       std::int64_t start = 1);

}  // namespace velmora::text

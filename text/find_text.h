#pragma once

#include <cstdint>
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

}  // namespace velmora::text

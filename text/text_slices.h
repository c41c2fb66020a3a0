#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::text {

// The first n bytes of a text (all of it when shorter; empty for n of 0 or less). Bytes, not
// characters: a double-byte character can be cut in two.
std::string TextLeft(std::string_view text, std::int32_t n);

// At most n bytes of a text from the 1-based byte position `start` (fewer at the end of the
// text); a start below 1 counts as 1; empty for n of 0 or less or a start past the end.
std::string TextMiddle(std::string_view text, std::int32_t start, std::int32_t n);

}  // namespace velmora::text

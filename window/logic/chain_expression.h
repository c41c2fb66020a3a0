#pragma once

// The chain text of a row: the base and the offsets in bracket form, and the address
// expression that is read, with the brackets removed.

#include <array>
#include <string>
#include <string_view>

namespace velmora::window {

inline constexpr int kLevelCount = 10;

// The offset texts of levels 1 to 10 (element 0 is level 1).
using OffsetTexts = std::array<std::string, kLevelCount>;

// Wraps the text so far as "[" + text + "]+" + offset for each offset, from level 1 up to the
// first empty one: base B and offsets O1, O2 give "[[B]+O1]+O2"; no offset gives B itself.
std::string BuildChainExpression(std::string_view base, const OffsetTexts& offsets);

// Removes every "[" and "]" that starts a character (a bracket that is the second byte of a
// double-byte character stays): "[[B]+O1]+O2" gives "B+O1+O2".
std::string StripChainBrackets(std::string_view chain);

}  // namespace velmora::window

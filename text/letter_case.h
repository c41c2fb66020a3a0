#pragma once

#include <string>
#include <string_view>

namespace velmora::text {

// How a search compares letters: byte for byte, or with the ASCII letters A-Z and a-z matching
// their other case. Double-byte characters always compare byte for byte.
enum class LetterCase { kExact, kIgnore };

// The text with the ASCII letters a to z in upper case; every other byte, and both bytes of a
// double-byte character, unchanged.
std::string ToUpperCase(std::string_view text);

}  // namespace velmora::text

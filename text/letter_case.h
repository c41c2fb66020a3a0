#pragma once

#include <string>
#include <string_view>

namespace velmora::text {

// How a search compares letters: byte for byte, or with the ASCII letters A-Z and a-z matching
// their other case. Double-byte characters always compare byte for byte.
enum class LetterCase { kExact, kIgnore };

// `text` with the ASCII letters a-z made upper case. Double-byte characters, full-width letters
// and the second byte of a double-byte character (which may lie in a-z) are left as they are.
std::string ToUpperCase(std::string_view text);

}  // namespace velmora::text

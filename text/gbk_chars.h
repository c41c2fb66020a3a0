#pragma once

// How a GBK text divides into characters. Every routine that scans a text by characters steps
// with these, so a byte of 0x80 or above always takes the byte after it along and that second
// byte is never read as a character of its own.

#include <cstddef>
#include <string_view>

namespace velmora::text {

// True for a byte of 0x80 or above: it starts a double-byte character.
constexpr bool StartsDoubleByte(char byte) {
  return static_cast<unsigned char>(byte) >= 0x80;
}

// The number of bytes of the character that starts at `pos` (pos < text.size()): 2 for a
// double-byte character, 1 otherwise, and 1 for a first byte that is the text's last.
constexpr std::size_t CharWidthAt(std::string_view text, std::size_t pos) {
  return StartsDoubleByte(text[pos]) && pos + 1 < text.size() ? 2 : 1;
}

}  // namespace velmora::text

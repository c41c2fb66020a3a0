#pragma once

#include <string>
#include <string_view>

namespace velmora::text {

// The ASCII byte that the GBK character at `pos` (pos < text.size()) stands for when
// full-width forms are read as their half-width ones: a byte below 0x80 is itself, a GBK
// full-width form (U+FF01 to U+FF5E, such as "１" or "－") is its ASCII character, the
// ideographic space (U+3000) is a blank, and -1 for every other character. Sets `width` to the
// character's length in bytes.
int FoldedAsciiAt(std::string_view text, std::size_t pos, std::size_t& width);

// `text` with every full-width form and the ideographic space replaced by its ASCII character
// (one byte in place of two); all other bytes are kept as they are.
std::string FoldFullWidth(std::string_view text);

}  // namespace velmora::text

#pragma once

// Texts are GBK (code page 936) byte strings in the core; only the window converts them, through
// these two, to and from the Unicode it shows and takes.

#include <string>
#include <string_view>

namespace velmora::text {

// Decodes GBK bytes as Windows code page 936 does: a byte below 0x80 is ASCII, 0x80 is the euro
// sign U+20AC, a lead byte 0x81-0xFE with a trail byte 0x40-0xFE (not 0x7F) is one double-byte
// character. A byte that starts no valid character becomes U+FFFD: 0xFF, a lead byte at the
// end, a lead byte whose next byte is no trail byte (that next byte is then read on its own),
// and a lead and trail pair that names no character (one U+FFFD for the pair).
std::u16string GbkToUnicode(std::string_view gbk);

// Encodes Unicode as GBK; a character that GBK cannot hold becomes "?" (one "?" for a surrogate
// pair, and one for a lone surrogate).
std::string UnicodeToGbk(std::u16string_view unicode);

}  // namespace velmora::text

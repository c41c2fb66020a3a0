#pragma once

// Texts are GBK (code page 936) byte strings in the core; only the window converts them, through
// these two, to and from the Unicode it shows and takes.

#include <string>
#include <string_view>

namespace velmora::text {

// Decodes GBK bytes; a byte that starts no valid character becomes U+FFFD.
std::u16string GbkToUnicode(std::string_view gbk);
// Encodes Unicode as GBK; a character that GBK cannot hold becomes "?".
std::string UnicodeToGbk(std::u16string_view unicode);

}  // namespace velmora::text

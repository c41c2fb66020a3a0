#pragma once

// Linux hands out names as UTF-8; the core keeps GBK. This reads UTF-8 strictly, so bytes that
// are not UTF-8 are known as such and can be kept as they are.

#include <optional>
#include <string>
#include <string_view>

namespace velmora::text {

// The UTF-16 form of well-formed UTF-8; nullopt for anything else (a stray continuation byte, an
// overlong form, a surrogate, a value past U+10FFFF, a sequence cut short).
std::optional<std::u16string> Utf8ToUnicode(std::string_view utf8);

// A UTF-8 text as GBK (characters GBK lacks become "?"); other bytes are returned unchanged.
std::string Utf8ToGbkOrKeep(std::string_view bytes);

}  // namespace velmora::text

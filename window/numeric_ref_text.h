#pragma once

// Numeric-reference text: the marker "&#UnicodeEX;" followed by "&#", a 16-bit unit in decimal
// and ";" for each UTF-16 unit. It carries UTF-16 through an 8-bit text.

#include <string>
#include <string_view>

namespace velmora::window {

inline constexpr std::string_view kNumericRefMarker = "&#UnicodeEX;";

// True when the text is in numeric-reference form: the marker, then at least the start of a
// reference.
bool IsNumericRefText(std::string_view text);

// The units the references name, read up to the first byte that does not continue a
// well-formed reference; `rest` receives what follows from there (empty for a well-formed text).
std::u16string DecodeNumericRefText(std::string_view text, std::string_view& rest);

}  // namespace velmora::window

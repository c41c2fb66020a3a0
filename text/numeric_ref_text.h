#pragma once

// Numeric-reference text: how UTF-16 text travels through the GBK texts of the core. It is the
// marker "&#UnicodeEX;" followed, for each 16-bit unit, by "&#", the unit's value in decimal
// and ";": the units 65, 66, 67 are "&#UnicodeEX;&#65;&#66;&#67;".

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::text {

inline constexpr std::string_view kNumericRefMarker = "&#UnicodeEX;";

// The numeric-reference text of the little-endian 16-bit units of `bytes`, leaving out the last
// two bytes (the terminating zero unit that TextToUtf16 appends; of eight bytes read from memory
// only the first three units are written). A zero unit is written like any other ("&#0;"); a
// last odd byte before the two left out is ignored. Fewer than four bytes give the empty text.
std::string Utf16ToNumericRefText(std::span<const std::byte> bytes);

// A text as UTF-16LE bytes followed by one zero unit. A text that begins with the marker gives
// the units that its references name (see NumericRefTextToUtf16); any other text is converted
// from GBK. So Utf16ToNumericRefText(TextToUtf16(t)) gives a numeric-reference text back as it
// was, and the empty text gives just the zero unit.
std::vector<std::byte> TextToUtf16(std::string_view text);

// The units that a numeric-reference text names. The marker at its start, if there, is dropped;
// each reference "&#N;" with N of 1 to 5 decimal digits and at most 65535 gives the unit N;
// every other character (a stray "&", text between references) is converted from GBK as it
// stands.
std::u16string NumericRefTextToUtf16(std::string_view text);

// What a cell or box shows for a text: a text that begins with "&#UnicodeEX;&#" as the
// characters that its references encode, up to the first zero unit (a zero unit ends the text,
// as it would a wide C string); any other text converted from GBK.
std::u16string TextToDisplayUnicode(std::string_view text);

}  // namespace velmora::text

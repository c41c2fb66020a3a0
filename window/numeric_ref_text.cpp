/*
 * Reads numeric-reference text: IsNumericRefText checks for the marker and a first "&#", and
 * DecodeNumericRefText turns each "&#digits;" into one UTF-16 unit until the text stops matching.
 */
#include "window/numeric_ref_text.h"

#include <cstdint>

namespace velmora::window {

bool IsNumericRefText(std::string_view text) {
  return text.starts_with(kNumericRefMarker) &&
         text.substr(kNumericRefMarker.size()).starts_with("&#");
}

std::u16string DecodeNumericRefText(std::string_view text, std::string_view& rest) {
  std::u16string units;
  if (text.starts_with(kNumericRefMarker)) text.remove_prefix(kNumericRefMarker.size());
  for (;;) {
    if (!text.starts_with("&#")) break;
    std::size_t end = 2;
    std::uint32_t value = 0;
    // A unit is 16 bits: a longer number is no reference, and reading stops there.
    while (end < text.size() && text[end] >= '0' && text[end] <= '9' && value <= 0xFFFF) {
      value = value * 10 + static_cast<std::uint32_t>(text[end] - '0');
      ++end;
    }
    // Stops without taking the unit when there are no digits, the number passed 0xFFFF, or no ';'
    // follows; "&#65;&#x" gives "A" with rest "&#x".
    if (end == 2 || value > 0xFFFF || end >= text.size() || text[end] != ';') break;
    units.push_back(static_cast<char16_t>(value));
    text.remove_prefix(end + 1);
  }
  rest = text;
  return units;
}

}  // namespace velmora::window

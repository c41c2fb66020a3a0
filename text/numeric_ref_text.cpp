/*
 * Carries UTF-16 units through GBK texts as decimal references. Utf16ToNumericRefText writes them.
 * NumericRefTextToUtf16 parses them with ReferenceAt and decodes the plain runs between them as
 * GBK. TextToUtf16 and TextToDisplayUnicode choose between that parse and a plain GBK decode by
 * the text's prefix; the display form also needs a reference right after the marker.
 */
#include "text/numeric_ref_text.h"

#include <optional>

#include "text/gbk.h"
#include "text/gbk_chars.h"
#include "text/to_text.h"

namespace velmora::text {
namespace {

// Caps the digit loop so `value` cannot overflow. "&#123456;" stops after five digits, finds '6'
// rather than ';', and is not taken as a reference.
constexpr std::size_t kMaxReferenceDigits = 5;
// What a text that the display decodes begins with: the marker and a first reference.
constexpr std::string_view kDisplayedRefStart = "&#UnicodeEX;&#";

// The unit of the reference "&#N;" at `pos`, and its length in bytes; nullopt when no valid
// reference stands there.
std::optional<char16_t> ReferenceAt(std::string_view text, std::size_t pos, std::size_t& length) {
  if (text.substr(pos, 2) != "&#") return std::nullopt;
  std::size_t i = pos + 2;
  unsigned value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' &&
         i - (pos + 2) < kMaxReferenceDigits) {
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
    ++i;
  }
  const std::size_t digits = i - (pos + 2);
  // Five digits can reach 99999, so a value above 65535 is refused here; "&#65536;" stays plain
  // text.
  if (digits == 0 || value > 0xFFFF || i >= text.size() || text[i] != ';') return std::nullopt;
  length = i + 1 - pos;
  return static_cast<char16_t>(value);
}

}  // namespace

std::string Utf16ToNumericRefText(std::span<const std::byte> bytes) {
  if (bytes.size() < 4) return {};
  std::string text(kNumericRefMarker);
  // Leaves out the last unit. Eight bytes give (8-2)/2 = 3 units, and five bytes give 1, with the
  // odd byte ignored.
  const std::size_t units = (bytes.size() - 2) / 2;
  for (std::size_t i = 0; i < units; ++i) {
    // The low byte comes first: the bytes 00 80 give 32768.
    const auto unit = static_cast<std::uint32_t>(std::to_integer<unsigned>(bytes[2 * i]) |
                                                 std::to_integer<unsigned>(bytes[2 * i + 1]) << 8);
    text += "&#";
    text += ToText(unit);
    text += ';';
  }
  return text;
}

std::u16string NumericRefTextToUtf16(std::string_view text) {
  if (text.starts_with(kNumericRefMarker)) text.remove_prefix(kNumericRefMarker.size());
  std::u16string units;
  std::size_t plainStart = 0;  // start of the run of plain text not yet converted
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t length = 0;
    if (const auto unit = ReferenceAt(text, pos, length)) {
      // The plain run before the reference is decoded first, so the units keep the text's order.
      units += GbkToUnicode(text.substr(plainStart, pos - plainStart));
      units.push_back(*unit);
      pos += length;
      plainStart = pos;
    } else {
      // Stepping by whole characters keeps a double-byte character from being split between runs.
      pos += CharWidthAt(text, pos);
    }
  }
  // Decodes the plain text after the last reference, or the whole text when there is no reference.
  units += GbkToUnicode(text.substr(plainStart));
  return units;
}

std::vector<std::byte> TextToUtf16(std::string_view text) {
  const std::u16string units =
      text.starts_with(kNumericRefMarker) ? NumericRefTextToUtf16(text) : GbkToUnicode(text);
  std::vector<std::byte> bytes;
  bytes.reserve(units.size() * 2 + 2);
  for (char16_t unit : units) {
    bytes.push_back(static_cast<std::byte>(unit & 0xFF));
    bytes.push_back(static_cast<std::byte>(unit >> 8));
  }
  // The zero unit is always added, so an empty text gives two zero bytes.
  bytes.insert(bytes.end(), 2, std::byte{0});
  return bytes;
}

std::u16string TextToDisplayUnicode(std::string_view text) {
  // The marker alone, or the marker followed by anything other than a reference, is decoded as GBK
  // and shows the marker as written.
  if (!text.starts_with(kDisplayedRefStart)) return GbkToUnicode(text);
  std::u16string units = NumericRefTextToUtf16(text);
  // For example, "&#UnicodeEX;&#72;&#0;&#73;" shows only unit 72.
  if (const auto zero = units.find(u'\0'); zero != std::u16string::npos) units.resize(zero);
  return units;
}

}  // namespace velmora::text

/*
 * Parsing and formatting share one digit table, built at compile time from the symbol text.
 * Conversion uses that table for every radix but 10, which goes through the runtime's decimal text
 * instead.
 */
#include "memory/radix_text.h"

#include "text/to_integer.h"
#include "text/to_text.h"

namespace velmora::memory {
namespace {

static_assert(kRadixDigitText.size() == 277, "93 one-byte symbols with CR LF between them");

// Without this check, a repeated symbol would overwrite the earlier position in kDigitValue, and
// that digit would no longer parse back to itself.
consteval bool SymbolsAreDistinct() {
  for (std::size_t i = 0; i < RadixDigitAlphabet.size(); ++i) {
    for (std::size_t j = i + 1; j < RadixDigitAlphabet.size(); ++j) {
      if (RadixDigitAlphabet[i] == RadixDigitAlphabet[j]) return false;
    }
  }
  return true;
}
static_assert(SymbolsAreDistinct());

// Digit value of every byte: its position in the table, or -1 for a byte that is no symbol.
consteval std::array<std::int8_t, 256> DigitValueOfEveryByte() {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (std::size_t digit = 0; digit < RadixDigitAlphabet.size(); ++digit) {
    // Indexing by unsigned char keeps every byte, including those above 127, inside 0 to 255.
    values[static_cast<unsigned char>(RadixDigitAlphabet[digit])] = static_cast<std::int8_t>(digit);
  }
  return values;
}
constexpr std::array<std::int8_t, 256> kDigitValue = DigitValueOfEveryByte();

}  // namespace

std::int32_t ParseRadixText(std::string_view text, std::int32_t radix) {
  std::int32_t value = 0;
  for (const char c : text) {
    const int digit = kDigitValue[static_cast<unsigned char>(c)];
    if (digit < 0) continue;
    // |value * radix| < 2^62, so the truncated sum always fits in 64 bits.
    const double sum = static_cast<double>(value) * static_cast<double>(radix) + digit;
    const auto truncated = static_cast<std::int64_t>(sum);
    // Passing through uint32 wraps the value instead of overflowing. In radix 16, "ffffffff"
    // reaches 4294967295, which is kept as -1.
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(truncated));
  }
  return value;
}

std::string FormatRadixText(std::int32_t value, std::int32_t radix) {
  // A negative value is refused because % would give it negative digit indexes.
  if (value < 0 || radix < 2 || radix > kRadixDigitCount) return {};
  std::string digits;
  do {
    // Each step puts the lowest digit in front: 255 in radix 16 gives "f", then leaves 15, which
    // gives "f" again, so the result is "ff".
    digits.insert(digits.begin(), RadixDigitAlphabet[static_cast<std::size_t>(value % radix)]);
    value /= radix;
  } while (value != 0);
  return digits;
}

std::string ConvertRadixText(std::string_view text, std::int32_t fromRadix, std::int32_t toRadix) {
  const std::int32_t value =
      fromRadix == 10 ? text::ToInteger(text) : ParseRadixText(text, fromRadix);
  return toRadix == 10 ? text::ToText(value) : FormatRadixText(value, toRadix);
}

}  // namespace velmora::memory

/*
 * Formats floats and doubles as general-notation text through std::to_chars, and turns a byte span
 * into a text cut at its first NUL.
 */
#include "text/to_text.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace velmora::text {
namespace {

// Room for "%.13g" with a sign, a point and an exponent.
using Buffer = std::array<char, 40>;

template <class Floating>
std::string FloatingText(Floating value, int significantDigits) {
  Buffer buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, significantDigits);
  // to_chars writes no terminator, so the text runs from the buffer's start to result.ptr.
  return {buffer.data(), result.ptr};
}

}  // namespace

std::string ToText(float value) {
  return FloatingText(value, 6);
}
std::string ToText(double value) {
  return FloatingText(value, 13);
}

std::string ToText(std::span<const std::byte> bytes) {
  const auto end = std::find(bytes.begin(), bytes.end(), std::byte{0});
  // The string is sized first so that transform writes each byte in place; the size is the
  // distance to the NUL or to the span's end.
  std::string text(static_cast<std::size_t>(end - bytes.begin()), '\0');
  std::transform(bytes.begin(), end, text.begin(),
                 [](std::byte b) { return static_cast<char>(b); });
  return text;
}

}  // namespace velmora::text

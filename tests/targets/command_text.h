#pragma once

// The hexadecimal words of the helper targets' command lines, the same on every platform.

#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::target_commands {

// A whole word of hexadecimal digits; nullopt for anything else or a value that does not fit.
template <typename Number>
std::optional<Number> ParseHex(std::string_view text) {
  Number value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, 16);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Two hexadecimal digits a byte.
inline std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const auto value = ParseHex<std::uint8_t>(text.substr(i, 2));
    if (!value) return std::nullopt;
    bytes.push_back(*value);
  }
  return bytes;
}

inline std::string ToHex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (const std::uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

}  // namespace velmora::target_commands

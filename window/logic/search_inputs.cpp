#include "window/logic/search_inputs.h"

#include "window/logic/hex_digit.h"
#include "window/logic/warning_texts.h"

namespace velmora::window {
namespace {

unsigned DigitValue(char c) {
  return HexDigit(c).value_or(0);
}

}  // namespace

std::optional<std::string> CheckSearchInputs(SearchMode mode, std::string_view searchText,
                                             std::string_view maximumText) {
  if (mode != SearchMode::kBetween) {
    if (searchText.empty()) return std::string(kSearchTextEmptyText);
    return std::nullopt;
  }
  if (searchText.empty()) return std::string(kMinimumEmptyText);
  if (maximumText.empty()) return std::string(kMaximumEmptyText);
  return std::nullopt;
}

std::string HexDigitsToBytes(std::string_view text) {
  std::string bytes(text.size() / 2, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<char>(DigitValue(text[2 * i]) * 16 + DigitValue(text[2 * i + 1]));
  }
  return bytes;
}

}  // namespace velmora::window

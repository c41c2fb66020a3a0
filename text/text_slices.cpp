/*
 * Left and middle byte slices of a text, with counts and starts clamped so short texts give short
 * results.
 */
#include "text/text_slices.h"

namespace velmora::text {

std::string TextLeft(std::string_view text, std::int32_t n) {
  if (n <= 0) return {};
  return std::string(text.substr(0, static_cast<std::size_t>(n)));
}

std::string TextMiddle(std::string_view text, std::int32_t start, std::int32_t n) {
  const std::size_t from = start <= 1 ? 0 : static_cast<std::size_t>(start) - 1;
  // Checking from against the size keeps substr from throwing; start 3 reads from offset 2.
  if (n <= 0 || from >= text.size()) return {};
  return std::string(text.substr(from, static_cast<std::size_t>(n)));
}

}  // namespace velmora::text

#include "text/find_text.h"

#include <cstring>

#include "text/gbk_chars.h"
#include "text/match_at.h"

namespace velmora::text {

std::int32_t FindText(std::string_view text, std::string_view sub, std::int32_t start,
                      LetterCase letterCase) {
  if (sub.empty()) return -1;
  const std::size_t from = start <= 1 ? 0 : static_cast<std::size_t>(start) - 1;
  for (std::size_t pos = from; pos < text.size(); pos += CharWidthAt(text, pos)) {
    if (MatchesAt(text, pos, sub, letterCase)) return static_cast<std::int32_t>(pos + 1);
  }
  return -1;
}

std::int64_t FindBytes(std::span<const std::byte> bytes, std::span<const std::byte> pattern,
                       std::int64_t start) {
  if (pattern.empty() || pattern.size() > bytes.size()) return -1;
  const std::size_t from = start <= 1 ? 0 : static_cast<std::size_t>(start - 1);
  const std::size_t lastStart = bytes.size() - pattern.size();
  // memchr finds candidates for the first byte quickly; memcmp confirms the rest.
  const auto* const base = reinterpret_cast<const unsigned char*>(bytes.data());
  const int first = static_cast<int>(pattern[0]);
  for (std::size_t pos = from; pos <= lastStart;) {
    const void* hit = std::memchr(base + pos, first, lastStart - pos + 1);
    if (hit == nullptr) return -1;
    pos = static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - base);
    if (std::memcmp(base + pos, pattern.data(), pattern.size()) == 0) {
      return static_cast<std::int64_t>(pos + 1);
    }
    ++pos;
  }
  return -1;
}

}  // namespace velmora::text

/*
 * Walks a GBK text one character at a time from a 1-based start and tries MatchesAt at each
 * character boundary.
 */
#include "text/find_text.h"

#include "text/gbk_chars.h"
#include "text/match_at.h"

namespace velmora::text {

std::int32_t FindText(std::string_view text, std::string_view sub, std::int32_t start,
                      LetterCase letterCase) {
  if (sub.empty()) return -1;
  // A start of 3 begins at byte index 2; the position found is returned 1-based again.
  const std::size_t from = start <= 1 ? 0 : static_cast<std::size_t>(start) - 1;
  for (std::size_t pos = from; pos < text.size(); pos += CharWidthAt(text, pos)) {
    if (MatchesAt(text, pos, sub, letterCase)) return static_cast<std::int32_t>(pos + 1);
  }
  return -1;
}

}  // namespace velmora::text

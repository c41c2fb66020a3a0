/*
 * Scans once from the start position. It writes `replacement` wherever MatchesAt finds `find` and
 * copies whole characters elsewhere. ReplaceTextPairs runs these scans in turn, each on the output
 * of the one before.
 */
#include "text/replace_text.h"

#include <limits>

#include "text/gbk_chars.h"
#include "text/match_at.h"

namespace velmora::text {

std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement,
                        const ReplaceOptions& options) {
  // A start of 3 gives `from` 2. A start of 0, 1 or a negative number gives 0.
  const std::size_t from = options.start <= 1 ? 0 : static_cast<std::size_t>(options.start) - 1;
  if (text.empty() || find.empty() || from >= text.size()) return std::string(text);

  // Without a limit, the maximum of int64 is never reached: each replacement uses up at least one
  // byte of a text that fits in memory.
  std::int64_t remaining = std::numeric_limits<std::int64_t>::max();
  if (options.count && *options.count >= 0) remaining = *options.count;

  std::string out(text.substr(0, from));
  out.reserve(text.size());
  std::size_t pos = from;
  while (pos < text.size()) {
    // A count of 0 lands here on the first pass, so the whole rest of the text is copied
    // unchanged.
    if (remaining == 0) {
      out += text.substr(pos);
      break;
    }
    if (MatchesAt(text, pos, find, options.letterCase)) {
      out += replacement;
      pos += find.size();
      --remaining;
    } else {
      const std::size_t width = CharWidthAt(text, pos);
      out += text.substr(pos, width);
      pos += width;
    }
  }
  return out;
}

std::string ReplaceTextPairs(std::string_view text, std::initializer_list<ReplacePair> pairs,
                             ReplaceOptions options) {
  if (options.start == 0) options.start = 1;
  std::string result(text);
  for (const ReplacePair& pair : pairs) {
    result = ReplaceText(result, pair.find, pair.replacement, options);
  }
  return result;
}

}  // namespace velmora::text

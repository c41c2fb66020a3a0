/*
 * Tests whether `find` stands at a byte position, either exactly or with ASCII letters folded,
 * walking `find` one character at a time.
 */
#include "text/match_at.h"

#include "text/gbk_chars.h"

namespace velmora::text {
namespace {

char FoldLetter(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

}  // namespace

bool MatchesAt(std::string_view text, std::size_t pos, std::string_view find,
               LetterCase letterCase) {
  // Rejects a position past the end, or too few bytes left, so substr never throws and `here` has
  // the full length of `find`.
  if (pos > text.size() || text.size() - pos < find.size()) return false;
  const std::string_view here = text.substr(pos, find.size());
  if (letterCase == LetterCase::kExact) return here == find;
  for (std::size_t i = 0; i < find.size();) {
    // The width comes from `find`, so a lead byte in `find` keeps its trail byte compared exactly.
    const std::size_t width = CharWidthAt(find, i);
    if (width == 2) {
      if (here.substr(i, 2) != find.substr(i, 2)) return false;
    } else if (FoldLetter(here[i]) != FoldLetter(find[i])) {
      return false;
    }
    i += width;
  }
  return true;
}

}  // namespace velmora::text

/*
 * Checks FindText against a table of cases, each with a text, a substring and a start, expecting
 * the one-based position of the first match or -1. A start below 1 searches from the first byte,
 * and an empty substring finds nothing. A match never begins on the second byte of a double-byte
 * character.
 */
#include "text/find_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace velmora::text {
namespace {

// One row of the table. The name labels a failing check, and position is -1 where no match is
// expected.
struct FindCase {
  const char* name;
  std::string text;
  std::string sub;
  std::int32_t start;
  std::int32_t position;
};

TEST(FindText, GivesTheOneBasedPositionOfTheFirstOccurrence) {
  const FindCase cases[] = {
      {"middle", "abc", "b", 1, 2},
      {"whole text", "abc", "abc", 1, 1},
      {"longer than the text", "abc", "abcd", 1, -1},
      {"absent", "abc", "x", 1, -1},
      {"empty text", "", "a", 1, -1},
      {"empty sub", "abc", "", 1, -1},
      {"from a later start", "abcabc", "c", 4, 6},
      {"start on the occurrence", "abc", "c", 3, 3},
      {"start of 0 searches from the first byte", "abc", "a", 0, 1},
      {"negative start searches from the first byte", "abc", "a", -1, 1},
      {"start past the end", "abc", "c", 4, -1},
      {"halves of a view", "-1|65535", "|", 1, 3},
      {"upper-case digits across two bytes", "0000000000000440", "04", 1, 13},
      {"lower-case digits never match upper-case ones", "FFFFFFFFFFFFFFFF", "ff", 1, -1},
      {"marker in a UNICODE cell", "&#UnicodeEX;&#65;", "Unicode", 1, 3},
      // B0A1 A1A1: "A1 A1" also stands at byte 2, across two characters.
      {"never on the second byte of a character", "\xB0\xA1\xA1\xA1", "\xA1\xA1", 1, 3},
      {"ASCII second byte is not a character",
       "\x81"
       "AA",
       "A", 1, 3},
      {"double-byte character", "x\xD6\xD0\xCE\xC4", "\xCE\xC4", 1, 4},
  };
  for (const FindCase& c : cases) {
    // EXPECT_EQ records a failure and goes on, so every case runs even after an earlier one fails.
    EXPECT_EQ(FindText(c.text, c.sub, c.start), c.position) << c.name;
  }
}

TEST(FindText, IgnoringCaseFoldsOnlyAsciiLetters) {
  EXPECT_EQ(FindText("Hello", "hEL", 1, LetterCase::kIgnore), 1);
  EXPECT_EQ(FindText("Hello", "hEL", 1, LetterCase::kExact), -1);
  // 0x81 0x61 and 0x81 0x41 are different characters whose second bytes are letters.
  EXPECT_EQ(FindText("\x81\x61", "\x81\x41", 1, LetterCase::kIgnore), -1);
  // The match starts at byte 1, so the lead byte pairs with its own trail, and only x against X
  // needs folding.
  EXPECT_EQ(FindText("x\x81\x41", "X\x81\x41", 1, LetterCase::kIgnore), 1);
}

}  // namespace
}  // namespace velmora::text

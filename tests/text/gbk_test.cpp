#include "text/gbk.h"

#include <gtest/gtest.h>

#include <string>

#include "text/full_width.h"

namespace velmora::text {
namespace {

std::string Bytes(unsigned lead, unsigned trail) {
  return {static_cast<char>(lead), static_cast<char>(trail)};
}

TEST(Gbk, KnownCharacters) {
  EXPECT_EQ(GbkToUnicode("\xB0\xA1"), u"\u554A");                // 啊
  EXPECT_EQ(GbkToUnicode("\xD6\xD0\xCE\xC4"), u"\u4E2D\u6587");  // 中文
  EXPECT_EQ(GbkToUnicode("\xD2\xBB\xBC\xB6\xC6\xAB\xD2\xC6"), u"一级偏移");
  EXPECT_EQ(GbkToUnicode("\x81\x40"), u"\u4E02");
  EXPECT_EQ(GbkToUnicode("\xA1\xA4"), u"\u00B7");
  EXPECT_EQ(GbkToUnicode("\xA1\xAA"), u"\u2014");
  EXPECT_EQ(GbkToUnicode("\xA1\xA1"), u"\u3000");
  EXPECT_EQ(GbkToUnicode("\xA3\xA4"), u"\uFFE5");
  EXPECT_EQ(GbkToUnicode("\x80"), u"\u20AC");
  EXPECT_EQ(UnicodeToGbk(u"警告:"), "\xBE\xAF\xB8\xE6:");
  EXPECT_EQ(UnicodeToGbk(u"\u20AC"), "\x80");
}

TEST(Gbk, EveryAsciiByteIsItself) {
  for (unsigned b = 0; b < 0x80; ++b) {
    const std::string text(1, static_cast<char>(b));
    ASSERT_EQ(GbkToUnicode(text), std::u16string(1, static_cast<char16_t>(b)));
    ASSERT_EQ(UnicodeToGbk(std::u16string(1, static_cast<char16_t>(b))), text);
  }
}

// Every lead and trail pair of the grid: a pair that names a character decodes to one unit
// and encodes back to the same two bytes; the others decode to one U+FFFD.
TEST(Gbk, EveryDoubleByteCharacterRoundTrips) {
  int characters = 0;
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      const std::string gbk = Bytes(lead, trail);
      const std::u16string unicode = GbkToUnicode(gbk);
      ASSERT_EQ(unicode.size(), 1u) << std::hex << lead << trail;
      if (unicode[0] == u'\uFFFD') continue;
      ++characters;
      ASSERT_NE(unicode[0], 0);
      ASSERT_EQ(UnicodeToGbk(unicode), gbk) << std::hex << lead << trail;
    }
  }
  EXPECT_EQ(characters, 21791);
}

TEST(Gbk, InvalidBytesBecomeReplacementCharacters) {
  struct {
    const char* name;
    std::string gbk;
    std::u16string unicode;
  } const cases[] = {
      {"lone lead byte at the end", "A\xB0", u"A\uFFFD"},
      {"lead byte alone", "\x81", u"\uFFFD"},
      {"lead then a digit",
       "\x81"
       "0",
       u"\uFFFD"
       "0"},
      {"lead then 0x7F", "\x81\x7F", u"\uFFFD\u007F"},
      {"lead then 0xFF", "\x81\xFF", u"\uFFFD\uFFFD"},
      {"lead then a blank", "\x81 \x81\x40", u"\uFFFD \u4E02"},
      {"byte 0xFF", "\xFF", u"\uFFFD"},
      {"pair that names no character", "\xAA\xA1x", u"\uFFFDx"},
  };
  for (const auto& c : cases) EXPECT_EQ(GbkToUnicode(c.gbk), c.unicode) << c.name;
}

TEST(Gbk, CharactersGbkCannotHoldBecomeQuestionMarks) {
  EXPECT_EQ(UnicodeToGbk(u"a\u0E01b"), "a?b");  // Thai
  EXPECT_EQ(UnicodeToGbk(u"\U0001F600"), "?");  // a surrogate pair is one character
  EXPECT_EQ(UnicodeToGbk(u"\xD800"
                         u"a"),
            "?a");                          // lone high surrogate
  EXPECT_EQ(UnicodeToGbk(u"\xDC00"), "?");  // lone low surrogate
  EXPECT_EQ(UnicodeToGbk(u"\uFFFD"), "?");
  EXPECT_EQ(UnicodeToGbk(std::u16string(1, u'\0')), std::string(1, '\0'));
}

// The fold of full-width forms agrees with the code page: a double-byte character folds to an
// ASCII byte exactly when it is U+FF01-U+FF5E or the ideographic space.
TEST(Gbk, FullWidthFormsFoldToTheirAsciiCharacters) {
  int folded = 0;
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      const std::string gbk = Bytes(lead, trail);
      const std::u16string unicode = GbkToUnicode(gbk);
      int expected = -1;
      if (unicode.size() == 1 && unicode[0] >= 0xFF01 && unicode[0] <= 0xFF5E) {
        expected = unicode[0] - 0xFEE0;
      } else if (unicode == u"\u3000") {
        expected = ' ';
      }
      std::size_t width = 0;
      ASSERT_EQ(FoldedAsciiAt(gbk, 0, width), expected) << std::hex << lead << trail;
      ASSERT_EQ(width, 2u);
      if (expected >= 0) ++folded;
    }
  }
  EXPECT_EQ(folded, 95);
}

}  // namespace
}  // namespace velmora::text

/*
 * Drives ReplaceText and ReplaceTextPairs with small inputs. The cases cover non-overlapping
 * left-to-right matching, a count limit, a one-based start and optional case folding. They also
 * check that no match may begin on the second byte of a GBK character. ReplaceTextPairs applies
 * each pair to the result of the one before. Unlike ReplaceText, it ignores case unless told
 * otherwise.
 */
#include "text/replace_text.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::text {
namespace {

// A table row holds a name for the failure message, the inputs, the options (defaults for {}) and
// the expected text.
struct ReplaceCase {
  const char* name;
  std::string text;
  std::string find;
  std::string replacement;
  ReplaceOptions options;
  std::string result;
};

// Start is one-based. With start 2 on "abab", the first byte is kept and the 'a' at byte 3 is
// replaced. Start 0 acts like 1, and a start past the length changes nothing. Count 0 replaces
// nothing and a negative count has no limit. An empty find gives the text back unchanged.
TEST(ReplaceText, FollowsItsScanRules) {
  const ReplaceCase cases[] = {
      {"every occurrence", "a+b+c", "+", "-", {}, "a-b-c"},
      {"occurrences never overlap", "aaaa", "aa", "b", {}, "bb"},
      {"a partial occurrence at the end stays", "aaa", "aa", "b", {}, "ba"},
      {"a replacement is never scanned again", "ab", "a", "aa", {}, "aab"},
      {"deletion", "[A]", "[", "", {}, "A]"},
      {"count limits the replacements", "aaaa", "a", "b", {.count = 2}, "bbaa"},
      {"count 0 replaces none", "aaaa", "a", "b", {.count = 0}, "aaaa"},
      {"negative count has no limit", "aaaa", "a", "b", {.count = -1}, "bbbb"},
      {"bytes before the start are kept", "abab", "a", "x", {.start = 2}, "abxb"},
      {"start 0 scans from the first byte", "abab", "a", "x", {.start = 0}, "xbxb"},
      {"start on the last byte", "abab", "b", "x", {.start = 4}, "abax"},
      {"start past the last byte", "abab", "a", "x", {.start = 5}, "abab"},
      {"empty find", "abc", "", "x", {}, "abc"},
      {"empty text", "", "a", "x", {}, ""},
      {"exact case by default", "aA", "a", "b", {}, "bA"},
      {"ignoring case", "aA", "a", "b", {.letterCase = LetterCase::kIgnore}, "bb"},
      {"marker removed in any case",
       "&#unicodeEX;&#65;",
       "&#UnicodeEX;",
       "",
       {.letterCase = LetterCase::kIgnore},
       "&#65;"},
      // B0A1 A1A1: "A1 A1" also stands at byte 2, across two characters.
      {"never on the second byte of a character",
       "\xB0\xA1\xA1\xA1",
       "\xA1\xA1",
       "X",
       {},
       "\xB0\xA1X"},
      {"an ASCII second byte is part of its character",
       "\x81"
       "aa",
       "a",
       "X",
       {},
       "\x81"
       "aX"},
      {"a second byte that is a letter is not folded",
       "\x81\x61",
       "\x81\x41",
       "X",
       {.letterCase = LetterCase::kIgnore},
       "\x81\x61"},
      {"lone first byte at the end is copied", "a\xB0", "a", "", {}, "\xB0"},
  };
  for (const ReplaceCase& c : cases) {
    EXPECT_EQ(ReplaceText(c.text, c.find, c.replacement, c.options), c.result) << c.name;
  }
}

// Deleting both bracket kinds flattens a nested chain such as "[[[400000]+10]+4]+1C" into terms
// joined by '+'. Text without brackets, or empty text, is unchanged.
TEST(ReplaceTextPairs, RemovesTheBracketsOfAChain) {
  const ReplacePair brackets[] = {{"[", ""}, {"]", ""}};
  auto strip = [&](std::string_view chain) {
    return ReplaceTextPairs(chain, {brackets[0], brackets[1]});
  };
  EXPECT_EQ(strip("[[A]+B]+C"), "A+B+C");
  EXPECT_EQ(strip("[[[400000]+10]+4]+1C"), "400000+10+4+1C");
  EXPECT_EQ(strip("400000"), "400000");
  EXPECT_EQ(strip(""), "");
}

// "a" to "b" gives "bbc", then "b" to "c" gives "ccc". An empty find is skipped, so only the
// removal of "c" applies.
TEST(ReplaceTextPairs, EachPairWorksOnTheResultOfTheOneBefore) {
  EXPECT_EQ(ReplaceTextPairs("abc", {{"a", "b"}, {"b", "c"}}), "ccc");
  EXPECT_EQ(ReplaceTextPairs("abc", {{"", "x"}, {"c", ""}}), "ab");
}

// Start 0 with count 1 changes only the first byte, the same as start 1. Start 2 keeps the first
// 'a' and replaces the rest.
TEST(ReplaceTextPairs, IgnoresCaseUnlessToldAndTakesStartZeroAsOne) {
  EXPECT_EQ(ReplaceTextPairs("aA", {{"a", "b"}}), "bb");
  EXPECT_EQ(ReplaceTextPairs("aA", {{"a", "b"}}, {.letterCase = LetterCase::kExact}), "bA");
  EXPECT_EQ(ReplaceTextPairs("aaa", {{"a", "b"}}, {.start = 0, .count = 1}), "baa");
  EXPECT_EQ(ReplaceTextPairs("aaa", {{"a", "b"}}, {.start = 2}), "abb");
}

}  // namespace
}  // namespace velmora::text

// The small runtime operations: slices, comparison, case, blanks and values from bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include "text/blank.h"
#include "text/compare_texts.h"
#include "text/data_from_bytes.h"
#include "text/letter_case.h"
#include "text/text_slices.h"

namespace velmora::text {
namespace {

// The same byte-vector helper, one std::byte per literal value.
std::vector<std::byte> Bytes(std::initializer_list<unsigned char> values) {
  std::vector<std::byte> out;
  for (unsigned char v : values) out.push_back(std::byte{v});
  return out;
}

// Counts bytes, not characters, so it can split a double-byte character. A count of zero or less
// gives empty text, and a count past the end gives the whole text.
TEST(TextLeft, TakesBytesFromTheStart) {
  EXPECT_EQ(TextLeft("{0102}", 1), "{");
  EXPECT_EQ(TextLeft("abc", 5), "abc");
  EXPECT_EQ(TextLeft("abc", 0), "");
  EXPECT_EQ(TextLeft("abc", -1), "");
  EXPECT_EQ(TextLeft("", 1), "");
  EXPECT_EQ(TextLeft("\xB0\xA1", 1), "\xB0");
}

// The position is one-based and 0 acts like 1. A start past the end, or a length of zero or less,
// gives empty text. The slice can begin inside a double-byte character, as position 2 of
// "\xB0\xA1x" shows.
TEST(TextMiddle, TakesAtMostNBytesFromAOneBasedPosition) {
  EXPECT_EQ(TextMiddle("ABC", 1, 2), "AB");
  EXPECT_EQ(TextMiddle("ABC", 3, 2), "C");
  EXPECT_EQ(TextMiddle("ABC", 4, 2), "");
  EXPECT_EQ(TextMiddle("ABC", 0, 2), "AB");
  EXPECT_EQ(TextMiddle("ABC", 2, 0), "");
  EXPECT_EQ(TextMiddle("ABC", 2, -3), "");
  EXPECT_EQ(TextMiddle("\xB0\xA1"
                       "x",
                       2, 2),
            "\xA1x");
}

// Gives -1, 0 or 1 here. Bytes compare as unsigned, so 0x80 is above 0x7F, and a proper prefix
// sorts first.
TEST(CompareTexts, ComparesBytesAsUnsigned) {
  EXPECT_EQ(CompareTexts("", ""), 0);
  EXPECT_EQ(CompareTexts("abc", "abc"), 0);
  EXPECT_EQ(CompareTexts("a", "A"), 1);
  EXPECT_EQ(CompareTexts("ab", "abc"), -1);
  EXPECT_EQ(CompareTexts("abc", "ab"), 1);
  EXPECT_EQ(CompareTexts("\x80", "\x7F"), 1);
  EXPECT_EQ(CompareTexts(" ", ""), 1);
}

// A lead byte takes the next byte into its character, so the 0x61 after 0x81 is not raised. The
// two-byte full-width letter stays as it is.
TEST(ToUpperCase, RaisesOnlyAsciiLettersOfSingleByteCharacters) {
  EXPECT_EQ(ToUpperCase("0a1fz"), "0A1FZ");
  EXPECT_EQ(ToUpperCase("ABC{}"), "ABC{}");
  EXPECT_EQ(ToUpperCase("\x81\x61"
                        "a"),
            "\x81\x61"
            "A");                                  // 0x81 0x61 is one character
  EXPECT_EQ(ToUpperCase("\xA3\xE1"), "\xA3\xE1");  // full-width a stays
  EXPECT_EQ(ToUpperCase(""), "");
}

// Negative lengths, down to the int32 minimum, give empty results.
TEST(Blank, TextsAndBytes) {
  EXPECT_EQ(BlankText(3), "   ");
  EXPECT_EQ(BlankText(0), "");
  EXPECT_EQ(BlankText(-5), "");
  EXPECT_EQ(BlankBytes(2), Bytes({0, 0}));
  EXPECT_TRUE(BlankBytes(0).empty());
  EXPECT_TRUE(BlankBytes(std::numeric_limits<std::int32_t>::min()).empty());
}

// Reads the leading bytes little-endian into the type and fills any missing bytes with zero. So
// 0xFF,0xFF gives 65535 as uint32 but -1 as int16. Extra bytes are ignored.
TEST(GetDataFromBytes, ReadsLittleEndianAndCompletesWithZeros) {
  EXPECT_EQ(GetDataFromBytes<std::int16_t>(Bytes({0xFF, 0xFF})), -1);
  EXPECT_EQ(GetDataFromBytes<std::uint32_t>(Bytes({0xFF, 0xFF})), 65535u);
  EXPECT_EQ(GetDataFromBytes<std::uint16_t>(Bytes({0x34, 0x12, 0x99})), 0x1234);
  EXPECT_EQ(GetDataFromBytes<std::int32_t>(Bytes({})), 0);
  EXPECT_EQ(GetDataFromBytes<float>(Bytes({0, 0, 0x80, 0x3F})), 1.0f);
  EXPECT_EQ(GetDataFromBytes<double>(Bytes({0, 0, 0, 0, 0, 0, 0x04, 0x40})), 2.5);
  EXPECT_EQ(GetDataFromBytes<std::int64_t>(Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0})),
            -4611686018427387904);
}

}  // namespace
}  // namespace velmora::text

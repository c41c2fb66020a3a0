/*
 * Checks the text that ViewText and CellText give for eight bytes in each numbered view. A table
 * of named cases drives one parameterized test that checks only the views a case states. Further
 * tests cover the all-zero row, a sweep that compares four views with the runtime conversions, and
 * BytesToHexText on its own. Views run from 1 to kViewCount and are cast straight to ValueView, so
 * each texts array is indexed by view number minus one.
 */
#include "window/logic/value_views.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "tests/window_logic/bytes_literal.h"
#include "text/numeric_ref_text.h"
#include "text/to_text.h"

namespace velmora::window {
namespace {

using testing::B8;

// One named row: its eight bytes written as spaced hex pairs, and the expected text of each view.
struct ViewsCase {
  const char* name;
  const char* bytes;
  std::array<const char*, kViewCount> texts;  // nullptr: not stated for this case
};
// Google Test finds this overload by argument lookup, so a failure message prints only the case
// name and not the whole struct.
void PrintTo(const ViewsCase& c, std::ostream* os) {
  *os << c.name;
}

// Each case can be traced through the code. In AbcdUnits, the Unicode view reads the units 65, 66
// and 67 and leaves out 44 00, because Utf16ToNumericRefText drops the last two bytes. In
// AsciiStopsAtFirstZero, the ASCII view ends at the 00 after "Hi".
const ViewsCase kViewsCases[] = {
    {"Double2_5",
     "00 00 00 00 00 00 04 40",
     {"0", "0|0", "0|0", "4612811918334230528", "0", "2.5", "0000000000000440", "",
      "&#UnicodeEX;&#0;&#0;&#0;"}},
    {"AbcdUnits",
     "41 00 42 00 43 00 44 00",
     {"65", "65|65", "4325441|4325441", "19140586183458881", nullptr, nullptr, "4100420043004400",
      "A", "&#UnicodeEX;&#65;&#66;&#67;"}},
    {"AllFF",
     "FF FF FF FF FF FF FF FF",
     {"255", "-1|65535", "-1|4294967295", "-1", nullptr, nullptr, "FFFFFFFFFFFFFFFF",
      "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", "&#UnicodeEX;&#65535;&#65535;&#65535;"}},
    {"FloatOne",
     "00 00 80 3F 00 00 00 00",
     {"0", "0|0", "1065353216|1065353216", "1065353216", "1", nullptr, "0000803F00000000", "",
      "&#UnicodeEX;&#0;&#16256;&#0;"}},
    {"DoubleMinusTwo",
     "00 00 00 00 00 00 00 C0",
     {"0", "0|0", "0|0", "-4611686018427387904", "0", "-2", "00000000000000C0", "",
      "&#UnicodeEX;&#0;&#0;&#0;"}},
    {"SignedHalves",
     "00 80 00 80 00 00 00 80",
     {"0", "-32768|32768", "-2147450880|2147516416", "-9223372034707259392", "-4.59177e-41",
      nullptr, "0080008000000080", "", "&#UnicodeEX;&#32768;&#32768;&#0;"}},
    {"AsciiStopsAtFirstZero",
     "48 69 00 21 21 21 21 21",
     {"72", "26952|26952", "553675080|553675080", nullptr, nullptr, nullptr, "4869002121212121",
      "Hi", nullptr}},
    {"AsciiKeepsHighBytes",
     "C4 E3 BA C3 41 42 43 44",
     {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
      "\xC4\xE3\xBA\xC3"
      "ABCD",
      "&#UnicodeEX;&#58308;&#50106;&#16961;"}},
    {"FloatSixDigits",
     "DB 0F 49 40 00 00 00 00",
     {nullptr, nullptr, nullptr, nullptr, "3.14159", nullptr, nullptr, nullptr, nullptr}},
    {"DoubleInfinity",
     "00 00 00 00 00 00 F0 7F",
     {nullptr, nullptr, nullptr, nullptr, "0", "inf", nullptr, nullptr, nullptr}},
    {"DoubleThirteenDigits",
     "18 2D 44 54 FB 21 09 40",
     {nullptr, nullptr, nullptr, nullptr, nullptr, "3.14159265359", nullptr, nullptr, nullptr}},
    {"FloatExponent",
     "CA F2 49 F1 00 00 00 00",
     {nullptr, nullptr, nullptr, nullptr, "-1e+30", nullptr, nullptr, nullptr, nullptr}},
};

class ValueViewsTest : public ::testing::TestWithParam<ViewsCase> {};

// Every stated case has a non-zero byte, so CellText must agree with ViewText. The all-zero row,
// where they differ, is tested on its own.
TEST_P(ValueViewsTest, EveryStatedViewReadsAsGiven) {
  const ViewsCase& c = GetParam();
  for (int v = 1; v <= kViewCount; ++v) {
    const char* expected = c.texts[static_cast<std::size_t>(v - 1)];
    if (expected == nullptr) continue;
    // Streaming the view number makes a failure name the view that differs.
    EXPECT_EQ(ViewText(B8(c.bytes), static_cast<ValueView>(v)), expected) << "view " << v;
    EXPECT_EQ(CellText(B8(c.bytes), static_cast<ValueView>(v)), expected) << "view " << v;
  }
}

// The generator turns each case name into the test name suffix, so names must be unique and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(StatedExamples, ValueViewsTest, ::testing::ValuesIn(kViewsCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Eight zero bytes show the zero texts: the general rule's, except views 8 and 9, which are empty.
TEST(ZeroRow, ShowsTheZeroTextsWithViews8And9Empty) {
  const std::array<std::string, kViewCount> expected = {
      "0", "0|0", "0|0", "0", "0", "0", "0000000000000000", "", ""};
  EXPECT_EQ(CellTexts(Bytes8{}), expected);
  // The loop stops at view 8 because ViewText still writes references for view 9, while the zero
  // row's cell text is empty.
  for (int v = 1; v <= 8; ++v) {
    EXPECT_EQ(ViewText(Bytes8{}, static_cast<ValueView>(v)), expected[v - 1]) << v;
  }
  EXPECT_EQ(ViewText(Bytes8{}, ValueView::kUnicode), "&#UnicodeEX;&#0;&#0;&#0;");
}

TEST(CellText, ShowsTheUnicodeViewOfAnyNonZeroRow) {
  // One non-zero byte, even one that view 9 never reads, makes a row show its general texts.
  EXPECT_EQ(CellText(B8("00 00 00 00 00 00 00 01"), ValueView::kUnicode),
            "&#UnicodeEX;&#0;&#0;&#0;");
}

// Views 6, 7 and 9 are written in place; they must stay the runtime's and BytesToHexText's texts.
TEST(ValueViews, AgreeWithTheRuntimeConversionsOnRandomBytes) {
  // A fixed seed makes every run test the same values.
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    // In the first 256 rounds, byte i % 8 holds the value i and the other bytes are zero. For
    // example, i = 10 puts 0x0A in byte 2. After that, each round uses 64 random bits.
    const std::uint64_t bits = i < 256 ? std::uint64_t(i) << (8 * (i % 8)) : random();
    Bytes8 bytes;
    // Both f and d are read from these same bytes by memcpy, so the comparisons hold whatever the
    // host byte order.
    std::memcpy(bytes.data(), &bits, 8);
    float f;
    double d;
    std::memcpy(&f, bytes.data(), 4);
    std::memcpy(&d, bytes.data(), 8);
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), 8);
    // ASSERT ends the sweep at the first mismatch, so one fault does not report thousands of
    // failures.
    ASSERT_EQ(ViewText(bytes, ValueView::kFloat), text::ToText(f));
    ASSERT_EQ(ViewText(bytes, ValueView::kDouble), text::ToText(d));
    ASSERT_EQ(ViewText(bytes, ValueView::kByteArray), BytesToHexText(raw));
    // This passes all eight bytes, so only the first three units appear, the same as in the view.
    ASSERT_EQ(ViewText(bytes, ValueView::kUnicode),
              text::Utf16ToNumericRefText(std::as_bytes(std::span(bytes))));
  }
}

TEST(BytesToHexText, WritesTwoUpperCaseDigitsPerByte) {
  EXPECT_EQ(BytesToHexText(std::string_view("\x01\xAB", 2)), "01AB");
  EXPECT_EQ(BytesToHexText(std::string_view()), "");
  // The explicit length 3 keeps the leading NUL byte, so it is written as "00".
  EXPECT_EQ(BytesToHexText(std::string_view("\0\x0f\xf0", 3)), "000FF0");
}

}  // namespace
}  // namespace velmora::window

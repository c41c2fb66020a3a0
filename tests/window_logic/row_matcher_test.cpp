/*
 * Checks RowMatcher, which decides whether an eight-byte row matches the search boxes for one
 * value view and search mode. It is compared with RowMatchesCells, which reaches the same decision
 * from the row's cell texts as given by CellTexts. The parameterized cases fix edge behaviour with
 * expected answers that both paths must give. The last test compares the two paths on sample rows
 * and texts across every view and all four modes, so any shortcut inside the matcher must agree
 * with formatting the cells and comparing text.
 */
#include "window/logic/row_matcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "tests/window_logic/bytes_literal.h"
#include "window/logic/search_reference.h"

namespace velmora::window {
namespace {

using testing::B8;

// One fixed case: the row as B8 hex text, the view and mode to match with, the search and maximum
// box texts, and the answer both paths must give.
struct RowCase {
  const char* name;
  const char* bytes;
  ValueView view;
  SearchMode mode;
  const char* searchText;
  const char* maximumText;
  bool matches;
};
// Lets gtest print a case by its name alone, instead of dumping its fields.
void PrintTo(const RowCase& c, std::ostream* os) {
  *os << c.name;
}

constexpr auto kEqual = SearchMode::kEqual;
constexpr auto kNotEqual = SearchMode::kNotEqual;
constexpr auto kContains = SearchMode::kContains;
constexpr auto kBetween = SearchMode::kBetween;
// kZero is the all-zero row, which the ASCII and Unicode cases treat as an empty cell.
constexpr const char* kZero = "00 00 00 00 00 00 00 00";
constexpr const char* kAbcd = "41 00 42 00 43 00 44 00";

// Views with a bar compare each half on its own in Equal and NotEqual. A row equal to either half
// is therefore found by Equal and excluded by NotEqual, while Contains searches the whole cell,
// bar included. Between reads both boxes as numbers, with a box that holds no number counting as
// 0, and widens both ends by a 1e-7 tolerance. Float rows compare their printed text, so "1.0"
// never equals a float 1. An emptied search box is never found by Contains. Byte text is not
// zero-padded.
const RowCase kRowCases[] = {
    // The halves of views 2 and 3.
    {"FFFFEqualsUnsignedHalf", "FF FF 00 00 00 00 00 00", ValueView::kTwoBytes, kEqual, "65535", "",
     true},
    {"FFFFEqualsSignedHalf", "FF FF 00 00 00 00 00 00", ValueView::kTwoBytes, kEqual, "-1", "",
     true},
    {"FFFFNotWholeCell", "FF FF 00 00 00 00 00 00", ValueView::kTwoBytes, kEqual, "-1|65535", "",
     false},
    {"FFFFExcludedByUnsignedHalf", "FF FF 00 00 00 00 00 00", ValueView::kTwoBytes, kNotEqual,
     "65535", "", false},
    {"FFFFExcludedBySignedHalf", "FF FF 00 00 00 00 00 00", ValueView::kTwoBytes, kNotEqual, "-1",
     "", false},
    {"FFFFKeptWhenNeitherHalfEquals", "FF FF 00 00 00 00 00 00", ValueView::kTwoBytes, kNotEqual,
     "0", "", true},
    {"FourByteHalves", "FF FF FF FF 00 00 00 00", ValueView::kFourBytes, kEqual, "4294967295", "",
     true},
    {"BarMatchesEveryTwoByteCell", kAbcd, ValueView::kTwoBytes, kContains, "|", "", true},
    {"BarMatchesTheZeroRow", kZero, ValueView::kFourBytes, kContains, "|", "", true},
    {"ContainsSeesTheWholeCell", "FF FF 00 00 00 00 00 00", ValueView::kTwoBytes, kContains, "1|6",
     "", true},
    // View 7: upper-case digits, anywhere in the sixteen.
    {"LowerCaseDigitsNeverMatch", "AB 00 00 00 00 00 00 01", ValueView::kByteArray, kContains, "ab",
     "", false},
    {"UpperCaseDigitsMatch", "AB 00 00 00 00 00 00 01", ValueView::kByteArray, kContains, "AB", "",
     true},
    {"DigitsAcrossTwoBytes", "01 23 00 00 00 00 00 00", ValueView::kByteArray, kContains, "12", "",
     true},
    // View 9: the marker in mode 3 only.
    {"UnicodeFindsTheMarker", kAbcd, ValueView::kUnicode, kContains, "Unicode", "", true},
    {"UnicodeFindsTheMarkerWithZeroUnits", "00 00 00 00 00 00 00 01", ValueView::kUnicode,
     kContains, "Unicode", "", true},
    {"ZeroRowHasNoMarker", kZero, ValueView::kUnicode, kContains, "Unicode", "", false},
    {"EqualComparesReferencesWithoutMarker", kAbcd, ValueView::kUnicode, kEqual, "&#65;&#66;&#67;",
     "", true},
    {"LastTwoBytesDoNotCount", "41 00 42 00 43 00 FF FF", ValueView::kUnicode, kEqual,
     "&#65;&#66;&#67;", "", true},
    {"MarkerNeverEqual", kAbcd, ValueView::kUnicode, kEqual, "&#UnicodeEX;&#65;&#66;&#67;", "",
     false},
    {"MarkerAlwaysDiffers", kAbcd, ValueView::kUnicode, kNotEqual, "&#UnicodeEX;&#65;&#66;&#67;",
     "", true},
    {"ZeroRowEqualsTheEmptyText", kZero, ValueView::kUnicode, kEqual, "", "", true},
    {"ZeroRowIsNotThreeZeroUnits", kZero, ValueView::kUnicode, kEqual, "&#0;&#0;&#0;", "", false},
    {"ThreeZeroUnitsOfANonZeroRow", "00 00 00 00 00 00 00 01", ValueView::kUnicode, kEqual,
     "&#0;&#0;&#0;", "", true},
    {"UnicodeBetweenIsZero", kAbcd, ValueView::kUnicode, kBetween, "0", "0", true},
    // View 8: the empty ASCII cell.
    {"EmptyAsciiCellDiffers", kZero, ValueView::kAscii, kNotEqual, "A", "", true},
    {"EmptyAsciiCellNeverEqual", kZero, ValueView::kAscii, kEqual, "A", "", false},
    {"EmptyAsciiCellContainsNothing", kZero, ValueView::kAscii, kContains, "A", "", false},
    {"AsciiCellEqual", "48 69 00 21 00 00 00 00", ValueView::kAscii, kEqual, "Hi", "", true},
    {"AsciiSearchStartsAtCharacters", "C4 E3 BA C3 41 00 00 00", ValueView::kAscii, kContains,
     "\xE3\xBA", "", false},
    {"AsciiSearchFindsACharacter", "C4 E3 BA C3 41 00 00 00", ValueView::kAscii, kContains,
     "\xBA\xC3"
     "A",
     "", true},
    // Mode 4: ToNumber, 1e-7 either side, both ends included.
    {"DoubleJustAboveMaximum", "A7 FC B5 06 00 00 00 40", ValueView::kDouble, kBetween, "1", "2",
     true},  // 2.00000005
    {"DoubleJustBelowMinimum", "65 0D 28 E5 FF FF EF 3F", ValueView::kDouble, kBetween, "1", "2",
     true},  // 0.99999995
    {"DoubleAboveTolerance", "9B F2 D7 1A 00 00 00 40", ValueView::kDouble, kBetween, "1", "2",
     false},  // 2.0000002
    {"DoubleBelowTolerance", "12 B7 F1 C4 FF FF EF 3F", ValueView::kDouble, kBetween, "1", "2",
     false},  // 0.99999989
    {"DoubleAtTolerance", "4D F9 6B 0D 00 00 00 40", ValueView::kDouble, kBetween, "1", "2",
     true},  // 2.0000001
    {"FourByteFiveInRange", "05 00 00 00 00 00 00 00", ValueView::kFourBytes, kBetween, "0", "10",
     true},
    {"FourByteFFFFFFFFOutOfRange", "FF FF FF FF 00 00 00 00", ValueView::kFourBytes, kBetween, "0",
     "10", false},
    {"EitherHalfInRange", "FF FF FF FF 00 00 00 00", ValueView::kFourBytes, kBetween, "-5", "0",
     true},
    {"MinimumWithoutANumberIsZero", kZero, ValueView::kByte, kBetween, "abc", "0", true},
    {"LowerBoundMissedByATolerance", "05 00 00 00 00 00 00 00", ValueView::kByte, kBetween,
     "5.0000001", "9", false},
    {"LowerBoundWithinTolerance", "05 00 00 00 00 00 00 00", ValueView::kByte, kBetween,
     "5.00000009", "9", true},
    {"FullWidthMinimum", "05 00 00 00 00 00 00 00", ValueView::kByte, kBetween, "\xA3\xB5", "5",
     true},  // full-width 5
    {"EightBytesBeyond2To53", "01 00 00 00 00 00 20 00", ValueView::kEightBytes, kBetween,
     "9007199254740992", "9007199254740992", true},
    {"FloatTextIsWhatIsCompared", "00 00 80 3F 00 00 00 00", ValueView::kFloat, kEqual, "1", "",
     true},
    {"FloatTextNotAnotherSpelling", "00 00 80 3F 00 00 00 00", ValueView::kFloat, kEqual, "1.0", "",
     false},
    {"FloatSixDigits", "DB 0F 49 40 00 00 00 00", ValueView::kFloat, kEqual, "3.14159", "", true},
    {"DoubleInfinity", "00 00 00 00 00 00 F0 7F", ValueView::kDouble, kEqual, "inf", "", true},
    // A search box emptied while the search runs.
    {"EmptySearchTextEqualsOnlyEmptyCells", "48 00 00 00 00 00 00 00", ValueView::kAscii, kEqual,
     "", "", false},
    {"EmptySearchTextIsNeverFound", kAbcd, ValueView::kByte, kContains, "", "", false},
    {"ByteTextNotPadded", "41 00 00 00 00 00 00 00", ValueView::kByte, kEqual, "065", "", false},
};

class RowMatcherTest : public ::testing::TestWithParam<RowCase> {};

// Checking both paths against a fixed answer catches an error that the agreement test would miss
// if both paths shared it.
TEST_P(RowMatcherTest, MatchesAsTheCellTextsDo) {
  const RowCase& c = GetParam();
  RowMatcher matcher(c.view, c.mode);
  EXPECT_EQ(matcher.Matches(B8(c.bytes), c.searchText, c.maximumText), c.matches);
  EXPECT_EQ(RowMatchesCells(CellTexts(B8(c.bytes)), c.view, c.mode, c.searchText, c.maximumText),
            c.matches);
}

// The generator uses each case's name as its test name, so names must stay unique and made only of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(EdgeCases, RowMatcherTest, ::testing::ValuesIn(kRowCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The box texts count at every comparison, even when the matcher has parsed earlier ones.
TEST(RowMatcher, UsesTheBoxTextsOfEachComparison) {
  // Reusing one matcher with changing boxes, and returning to true after false, shows that no
  // bound or search value carries over from an earlier call.
  RowMatcher between(ValueView::kByte, kBetween);
  const Bytes8 five = B8("05");
  EXPECT_TRUE(between.Matches(five, "0", "10"));
  EXPECT_FALSE(between.Matches(five, "6", "10"));
  EXPECT_FALSE(between.Matches(five, "0", "4"));
  EXPECT_TRUE(between.Matches(five, "0", "10"));

  RowMatcher equal(ValueView::kFloat, kEqual);
  const Bytes8 one = B8("00 00 80 3F");
  EXPECT_TRUE(equal.Matches(one, "1", ""));
  EXPECT_FALSE(equal.Matches(one, "2", ""));
  EXPECT_TRUE(equal.Matches(one, "1", ""));
}

// Rows worth comparing: the zero row, single bytes, small numbers in every width, floats near
// their six-digit boundaries, the special doubles, texts, and random bits.
std::vector<Bytes8> SampleRows() {
  std::vector<Bytes8> rows;
  // add copies the raw bytes of any value into a zeroed row. A narrower type therefore leaves the
  // upper bytes zero, and the bytes follow the machine's byte order.
  const auto add = [&](auto value) {
    Bytes8 bytes{};
    std::memcpy(bytes.data(), &value, sizeof value);
    rows.push_back(bytes);
  };
  add(std::uint64_t{0});
  // A single FF byte in each of the eight positions.
  for (int i = 0; i < 8; ++i) add(std::uint64_t{0xFF} << (8 * i));
  const std::int64_t kIntegers[] = {1,
                                    5,
                                    10,
                                    65,
                                    255,
                                    -1,
                                    -5,
                                    65535,
                                    4294967295,
                                    (std::int64_t{1} << 53) - 1,
                                    (std::int64_t{1} << 53) + 1,
                                    std::numeric_limits<std::int64_t>::min(),
                                    std::numeric_limits<std::int64_t>::max()};
  for (std::int64_t v : kIntegers) {
    add(v);
    // Each integer is also stored at 32 and 16 bits. The casts keep only the low bits, so 65535
    // becomes -1 as an int16.
    add(static_cast<std::int32_t>(v));
    add(static_cast<std::int16_t>(v));
  }
  for (float f : {1.0f, -2.5f, 3.14159274f, 1e-40f, 1e30f, 123456.5f, 0.1f, -0.0f,
                  std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                  std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min()}) {
    add(f);
  }
  for (double d :
       {1.0, 2.5, -2.0, 0.99999995, 2.00000005, 1e300, 5e-324, -0.0, 0.1, 123456789.125,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max()}) {
    add(d);
  }
  // Neighbouring floats and doubles share their texts or differ in the last digit.
  for (float f : {1.0f, 3.14159274f, 99.99995f}) {
    for (int step = 0; step < 8; ++step) {
      add(f);
      f = std::nextafter(f, 1e9f);
    }
  }
  for (double d : {1.0, 2.00000005, 0.1}) {
    for (int step = 0; step < 8; ++step) {
      add(d);
      // Each step skips two representable doubles and adds a relative 1e-14, so the eight values
      // spread wider than adjacent doubles would.
      d = std::nextafter(std::nextafter(d, 1e9), 1e9) + d * 1e-14;
    }
  }
  rows.push_back(B8("41 00 42 00 43 00 44 00"));
  rows.push_back(B8("48 69 00 21 21 21 21 21"));
  rows.push_back(B8("C4 E3 BA C3 41 42 43 44"));
  rows.push_back(B8("31 32 2E 35 65 33 00 00"));  // "12.5e3"
  // The fixed seed keeps the 300 random rows the same on every run, so a failure can be
  // reproduced.
  std::mt19937_64 random(11);
  for (int i = 0; i < 300; ++i) add(random());
  return rows;
}

// Search texts drawn from the row itself (whole cells, halves, pieces) and a fixed set.
std::vector<std::string> SampleTexts(const Bytes8& bytes) {
  // The fixed texts cover the empty box, the bar, the marker word, references, special number
  // spellings, a leading space and a non-ASCII pair.
  std::vector<std::string> texts = {
      "",    "0",   "1",     "-1", "|",  "65535", "Unicode",  "&#0;", "1.5", "abc",
      "nan", "inf", "1e999", "-0", " 5", "A",     "\xB0\xA1", "00",   "e+",  "&#UNICODEEX;"};
  for (const std::string& cell : CellTexts(bytes)) {
    texts.push_back(cell);
    // A cell longer than two characters also gives a middle piece of half its length, taken from
    // the second character on.
    if (cell.size() > 2) texts.push_back(cell.substr(1, cell.size() / 2));
    const auto bar = cell.find('|');
    if (bar != std::string::npos) {
      texts.push_back(cell.substr(0, bar));
      texts.push_back(cell.substr(bar + 1));
    }
  }
  // Index 8 holds view 9's cell. Its tail after the first 12 characters, the length of
  // "&#UnicodeEX;", is tried as well.
  const std::string refs = CellTexts(bytes)[8];
  if (refs.size() > 12) texts.push_back(refs.substr(12));
  return texts;
}

TEST(RowMatcher, AgreesWithTheCellTextsOnEveryViewAndMode) {
  const std::vector<Bytes8> rows = SampleRows();
  // Texts of views 1 to 6 spread over all sample rows.
  std::vector<std::string> numbers;
  // Stepping i by 11 over the rows, with i % 6 choosing among views 1 to 6, spreads the 200 texts
  // across both rows and views.
  for (std::size_t i = 0; numbers.size() < 200; i += 11) {
    const Bytes8& bytes = rows[i % rows.size()];
    numbers.push_back(CellText(bytes, static_cast<ValueView>(1 + i % 6)));
  }
  std::size_t comparisons = 0;
  for (int v = 1; v <= kViewCount; ++v) {
    for (int m = 1; m <= 4; ++m) {
      const auto view = static_cast<ValueView>(v);
      const auto mode = static_cast<SearchMode>(m);
      RowMatcher matcher(view, mode);
      for (const Bytes8& bytes : rows) {
        const auto cells = CellTexts(bytes);
        if (mode == kBetween) {
          // Bounds at the row's own text and around it, and pairs of other rows' numbers.
          std::vector<std::pair<std::string, std::string>> ranges;
          for (const std::string& own : SampleTexts(bytes)) {
            ranges.push_back({own, own});
            ranges.push_back({own, "1e999"});
            ranges.push_back({"-1e999", own});
          }
          // Every seventh text is paired with the one at (i × 13 + 5) mod 200, so range bounds
          // come from unrelated rows and views.
          for (std::size_t i = 0; i + 1 < numbers.size(); i += 7) {
            ranges.push_back({numbers[i], numbers[(i * 13 + 5) % numbers.size()]});
          }
          for (const auto& [low, high] : ranges) {
            ASSERT_EQ(matcher.Matches(bytes, low, high),
                      RowMatchesCells(cells, view, mode, low, high))
                << "view " << v << " cells " << cells[static_cast<std::size_t>(v - 1)] << " range "
                << low << " " << high;
            ++comparisons;
          }
          // Between has its own bounds above, so the single-box texts below are skipped for it.
          continue;
        }
        std::vector<std::string> texts = SampleTexts(bytes);
        texts.insert(texts.end(), numbers.begin(), numbers.begin() + 60);
        for (const std::string& text : texts) {
          // ASSERT stops at the first disagreement; the message names the view, mode, cell and
          // text needed to rebuild the case.
          ASSERT_EQ(matcher.Matches(bytes, text, ""), RowMatchesCells(cells, view, mode, text, ""))
              << "view " << v << " mode " << m << " cell " << cells[static_cast<std::size_t>(v - 1)]
              << " text '" << text << "'";
          ++comparisons;
        }
      }
    }
  }
  // The total guards against the loops shrinking unnoticed, for example if a sample set came back
  // empty.
  EXPECT_GT(comparisons, 100000u);
}

}  // namespace
}  // namespace velmora::window

/*
 * Checks the conversions between UTF-16 bytes and a text form that writes each 16-bit unit as a
 * decimal reference after the &#UnicodeEX; marker, and the display path that turns such text, or
 * GBK bytes, into UTF-16. The two directions are tested apart and then composed, because a cell
 * turned into bytes and back must give the same text. Each table row carries a name that goes into
 * the failure message.
 */
#include "text/numeric_ref_text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "text/replace_text.h"

namespace velmora::text {
namespace {

// Builds a byte vector from small literals, one std::byte per value in order, so the tables can
// spell memory out exactly.
std::vector<std::byte> Bytes(std::initializer_list<unsigned char> values) {
  std::vector<std::byte> out;
  for (unsigned char v : values) out.push_back(std::byte{v});
  return out;
}

// The last two bytes count as a terminating unit and are dropped: eight bytes give three units,
// and three, two or zero bytes give an empty string with no marker. An odd byte before the final
// pair is ignored. Units are little-endian, so 0x2D,0x4E reads as 0x4E2D, written as 20013.
TEST(Utf16ToNumericRefText, WritesTheUnitsOfAllButTheLastTwoBytes) {
  struct {
    const char* name;
    std::vector<std::byte> bytes;
    std::string text;
  } const cases[] = {
      {"eight bytes give three units", Bytes({0x41, 0, 0x42, 0, 0x43, 0, 0x44, 0}),
       "&#UnicodeEX;&#65;&#66;&#67;"},
      {"all bits set", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
       "&#UnicodeEX;&#65535;&#65535;&#65535;"},
      {"zero units are written", Bytes({0, 0, 0, 0, 0, 0, 0, 0}), "&#UnicodeEX;&#0;&#0;&#0;"},
      {"a double", Bytes({0, 0, 0, 0, 0, 0, 0x04, 0x40}), "&#UnicodeEX;&#0;&#0;&#0;"},
      {"little-endian units", Bytes({0x2D, 0x4E, 0, 0}), "&#UnicodeEX;&#20013;"},
      {"four bytes give one unit", Bytes({1, 2, 3, 4}), "&#UnicodeEX;&#513;"},
      {"an odd byte before the last two is ignored", Bytes({1, 2, 3, 4, 5}), "&#UnicodeEX;&#513;"},
      {"three bytes give nothing", Bytes({1, 2, 3}), ""},
      {"two bytes give nothing", Bytes({0, 0}), ""},
      {"no bytes give nothing", Bytes({}), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf16ToNumericRefText(c.bytes), c.text) << c.name;
}

// In every case one zero unit is appended, so empty text gives two zero bytes. Text that starts
// with the marker is read as references. "&#65;" without the marker is plain text, one unit per
// byte. The GBK pair becomes one unit, stored as 0x4A,0x55.
TEST(TextToUtf16, ConvertsGbkOrNamedUnitsAndAppendsAZeroUnit) {
  struct {
    const char* name;
    std::string text;
    std::vector<std::byte> bytes;
  } const cases[] = {
      {"empty text", "", Bytes({0, 0})},
      {"ASCII", "AB", Bytes({0x41, 0, 0x42, 0, 0, 0})},
      {"GBK", "\xB0\xA1", Bytes({0x4A, 0x55, 0, 0})},
      {"numeric references", "&#UnicodeEX;&#65;&#66;&#67;",
       Bytes({0x41, 0, 0x42, 0, 0x43, 0, 0, 0})},
      {"zero references", "&#UnicodeEX;&#0;&#0;&#0;", Bytes({0, 0, 0, 0, 0, 0, 0, 0})},
      {"marker alone", "&#UnicodeEX;", Bytes({0, 0})},
      {"references without the marker are plain text", "&#65;",
       Bytes({'&', 0, '#', 0, '6', 0, '5', 0, ';', 0, 0, 0})},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToUtf16(c.text), c.bytes) << c.name;
}

// What the search and the clipboard copy do with a UNICODE cell: the cell goes to UTF-16 and
// back, and comes back as it was.
TEST(NumericRefText, ACellRoundTripsThroughUtf16) {
  const std::vector<std::byte> memory[] = {
      Bytes({0x41, 0, 0x42, 0, 0x43, 0, 0x44, 0}),
      Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
      Bytes({0, 0, 0, 0, 0, 0, 0, 0}),
      Bytes({0x00, 0xD8, 0x3B, 0x26, 0x80, 0x00, 1, 2}),
  };
  // TextToUtf16 adds a zero unit and Utf16ToNumericRefText drops the last two bytes, so text, then
  // bytes, then text gives the cell back unchanged.
  for (const auto& bytes : memory) {
    const std::string cell = Utf16ToNumericRefText(bytes);
    EXPECT_EQ(Utf16ToNumericRefText(TextToUtf16(cell)), cell);
  }
  // Deleting the marker with case ignored leaves only the plain references.
  const std::string withoutMarker =
      ReplaceText(Utf16ToNumericRefText(TextToUtf16("&#UnicodeEX;&#65;&#66;&#67;")),
                  kNumericRefMarker, "", {.letterCase = LetterCase::kIgnore});
  EXPECT_EQ(withoutMarker, "&#65;&#66;&#67;");
  // Empty text becomes just the zero unit, which reduces to nothing, so no marker is written.
  EXPECT_EQ(Utf16ToNumericRefText(TextToUtf16("")), "");
  // ASCII text comes back in reference form rather than as letters, so only text already in that
  // form round-trips exactly.
  EXPECT_EQ(Utf16ToNumericRefText(TextToUtf16("AB")), "&#UnicodeEX;&#65;&#66;");
}

// A reference needs one to five digits, a closing ';' and a value of at most 65535. Anything else
// is kept as text, for example six digits, 70000, no digits or no semicolon. Bytes between
// references are read as GBK. The marker is removed only at the start, so a second marker stays.
TEST(NumericRefTextToUtf16, ReadsReferencesAndKeepsEverythingElse) {
  struct {
    const char* name;
    std::string text;
    std::u16string units;
  } const cases[] = {
      {"references", "&#UnicodeEX;&#20013;&#25991;", u"\u4E2D\u6587"},
      {"largest unit", "&#UnicodeEX;&#65535;", u"\uFFFF"},
      {"leading zeros", "&#UnicodeEX;&#00065;", u"A"},
      {"too many digits", "&#UnicodeEX;&#000065;", u"&#000065;"},
      {"too large", "&#UnicodeEX;&#70000;", u"&#70000;"},
      {"no digits", "&#UnicodeEX;&#;", u"&#;"},
      {"no semicolon", "&#UnicodeEX;&#66", u"&#66"},
      {"text between references", "&#UnicodeEX;&#65;x\xB0\xA1&#66;", u"Ax\u554AB"},
      {"stray ampersand", "&#UnicodeEX;&&#65;", u"&A"},
      {"marker only at the start is dropped", "&#UnicodeEX;&#UnicodeEX;", u"&#UnicodeEX;"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumericRefTextToUtf16(c.text), c.units) << c.name;
}

// A zero unit ends the shown text, so nothing after "&#0;" appears. The marker must start the text
// and be followed by a reference. Otherwise the whole text is decoded as GBK, marker included.
TEST(TextToDisplayUnicode, ShowsReferencesAsTheirCharactersAndOtherTextAsGbk) {
  struct {
    const char* name;
    std::string text;
    std::u16string shown;
  } const cases[] = {
      {"references", "&#UnicodeEX;&#65;&#66;&#67;", u"ABC"},
      {"a zero unit ends the text", "&#UnicodeEX;&#20013;&#0;&#65;", u"\u4E2D"},
      {"all zero units", "&#UnicodeEX;&#0;&#0;&#0;", u""},
      {"marker without a reference", "&#UnicodeEX;", u"&#UnicodeEX;"},
      {"marker not at the start", "x&#UnicodeEX;&#65;", u"x&#UnicodeEX;&#65;"},
      {"GBK", "\xD6\xD0\xCE\xC4", u"\u4E2D\u6587"},
      {"empty", "", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToDisplayUnicode(c.text), c.shown) << c.name;
}

}  // namespace
}  // namespace velmora::text

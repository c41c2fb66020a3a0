#pragma once

// The nine texts a result row, the watch panel and the search make of the eight bytes found at
// the end of a chain. Every text is a pure function of the eight bytes, so a list keeps only the
// bytes and makes a text when a cell is shown, copied or searched.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::window {

// The eight bytes at the end of a chain; b1 (the byte at the address) first.
using Bytes8 = std::array<std::uint8_t, 8>;

// The views in column order; view v stands in result-list column v + 1.
enum class ValueView : int {
  kByte = 1,    // "单字节"
  kTwoBytes,    // "双字节": signed|unsigned
  kFourBytes,   // "四字节": signed|unsigned
  kEightBytes,  // "八字节"
  kFloat,       // "小数型"
  kDouble,      // "双精小数"
  kByteArray,   // "字节数组"
  kAscii,       // "ASCII"
  kUnicode,     // "UNICODE", in numeric-reference text
};
inline constexpr int kViewCount = 9;

bool IsAllZero(const Bytes8& bytes);

// The text of one view by its general rule (eight zero bytes give "&#UnicodeEX;&#0;&#0;&#0;" in
// view 9).
std::string ViewText(const Bytes8& bytes, ValueView view);

// What a result cell or a watch box shows: ViewText, except that eight zero bytes show the zero
// texts, whose views 8 and 9 are empty.
std::string CellText(const Bytes8& bytes, ValueView view);
// What a cell of the search results shows: CellText, except that view 9 is made anew from the
// row's byte-array cell, so a copy of a zero row shows "&#UnicodeEX;&#0;&#0;&#0;" there.
std::string CopiedCellText(const Bytes8& bytes, ValueView view);
// CellText of views 1 to 9, in column order (element 0 is view 1).
std::array<std::string, kViewCount> CellTexts(const Bytes8& bytes);

// Two upper-case hexadecimal digits per byte, in order, no separator; "" for no bytes.
std::string BytesToHexText(std::string_view bytes);
std::string BytesToHexText(const Bytes8& bytes);

}  // namespace velmora::window

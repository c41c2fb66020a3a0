#include "text/full_width.h"

#include "text/gbk_chars.h"

namespace velmora::text {
namespace {

// GBK holds the full-width forms of "!" to "}" in row 0xA3 at the ASCII code plus 0x80, but for
// 0xA3A4 (a full-width yen sign) and 0xA3FE (a full-width macron); the full-width "$" and "~"
// and the ideographic space stand in row 0xA1.
int FoldDoubleByte(unsigned char lead, unsigned char trail) {
  if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFD && trail != 0xA4) return trail - 0x80;
  if (lead == 0xA1) {
    if (trail == 0xA1) return ' ';
    if (trail == 0xE7) return '$';
    if (trail == 0xAB) return '~';
  }
  return -1;
}

}  // namespace

int FoldedAsciiAt(std::string_view text, std::size_t pos, std::size_t& width) {
  width = CharWidthAt(text, pos);
  const auto first = static_cast<unsigned char>(text[pos]);
  if (first < 0x80) return first;
  if (width == 1) return -1;
  return FoldDoubleByte(first, static_cast<unsigned char>(text[pos + 1]));
}

std::string FoldFullWidth(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  std::size_t width = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += width) {
    const int ascii = FoldedAsciiAt(text, pos, width);
    if (ascii >= 0) {
      folded.push_back(static_cast<char>(ascii));
    } else {
      folded.append(text.substr(pos, width));
    }
  }
  return folded;
}

}  // namespace velmora::text

/*
 * Splits a text at each delimiter found where a character starts, stepping over double-byte
 * characters. Empty pieces are kept: "a,,b" gives "a", "" and "b", and ",a" gives "" and "a".
 */
#include "text/split_text.h"

#include "text/gbk_chars.h"

namespace velmora::text {

std::vector<std::string> SplitText(std::string_view text, std::string_view delimiter) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  if (delimiter.empty()) {
    pieces.emplace_back(text);
    return pieces;
  }
  std::size_t pieceStart = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text.substr(pos, delimiter.size()) == delimiter) {
      pieces.emplace_back(text.substr(pieceStart, pos - pieceStart));
      pos += delimiter.size();
      pieceStart = pos;
    } else {
      pos += CharWidthAt(text, pos);
    }
  }
  // A trailing delimiter adds no empty last piece: "a," gives only "a".
  if (pieceStart < text.size()) pieces.emplace_back(text.substr(pieceStart));
  return pieces;
}

}  // namespace velmora::text

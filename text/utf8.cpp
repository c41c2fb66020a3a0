/*
 * Decodes UTF-8 strictly into UTF-16, rejecting the whole text at its first malformed sequence.
 * That decoding decides whether bytes are UTF-8 at all before they are converted to GBK or
 * returned unchanged.
 */
#include "text/utf8.h"

#include <cstdint>

#include "text/gbk.h"

namespace velmora::text {
namespace {

struct SequenceForm {
  int continuationBytes;
  char32_t leadBits;
  char32_t least;  // the smallest value this length may carry; below it the form is overlong
};

// Continuation bytes 0x80-0xBF and leads 0xF8-0xFF match no pattern and give nullopt; leads C0 and
// C1 pass here and fail later as overlong.
std::optional<SequenceForm> FormOf(unsigned char lead) {
  if (lead < 0x80) return SequenceForm{0, lead, 0};
  if ((lead & 0xE0) == 0xC0) return SequenceForm{1, lead & 0x1Fu, 0x80};
  if ((lead & 0xF0) == 0xE0) return SequenceForm{2, lead & 0x0Fu, 0x800};
  if ((lead & 0xF8) == 0xF0) return SequenceForm{3, lead & 0x07u, 0x10000};
  return std::nullopt;
}

}  // namespace

std::optional<std::u16string> Utf8ToUnicode(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto form = FormOf(static_cast<unsigned char>(utf8[i]));
    const std::size_t left = utf8.size() - i;
    // left counts the lead byte, so it must exceed the continuation count: E4 with only two bytes
    // left fails.
    if (!form || left <= static_cast<std::size_t>(form->continuationBytes)) return std::nullopt;
    char32_t value = form->leadBits;
    for (int k = 1; k <= form->continuationBytes; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      value = (value << 6) | (next & 0x3Fu);
    }
    if (value < form->least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
      return std::nullopt;
    }
    // Example: U+1F600 less 0x10000 is 0xF600, which gives the pair D83D, DE00.
    if (value >= 0x10000) {
      value -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (value >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (value & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(value));
    }
    i += 1 + static_cast<std::size_t>(form->continuationBytes);
  }
  return out;
}

std::string Utf8ToGbkOrKeep(std::string_view bytes) {
  const auto unicode = Utf8ToUnicode(bytes);
  return unicode ? UnicodeToGbk(*unicode) : std::string(bytes);
}

}  // namespace velmora::text

// Placeholder: ASCII only until the code-page table lands.
#include "text/gbk.h"

namespace velmora::text {

std::u16string GbkToUnicode(std::string_view gbk) {
  std::u16string out;
  for (unsigned char c : gbk) out.push_back(c < 0x80 ? char16_t{c} : u'\uFFFD');
  return out;
}

std::string UnicodeToGbk(std::u16string_view unicode) {
  std::string out;
  for (char16_t c : unicode) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

}  // namespace velmora::text

#include "text/compare_texts.h"

namespace velmora::text {

int CompareTexts(std::string_view a, std::string_view b) {
  // char_traits<char> orders bytes as unsigned char.
  const int order = a.compare(b);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace velmora::text

// GBK and UTF-8 conversion. Differential: a round trip through the table loses what GBK cannot
// hold ("?") the first time and nothing after, from either side.

#include <cstdlib>

#include "text/gbk.h"
#include "text/utf8.h"

using namespace velmora::text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string gbk = UnicodeToGbk(GbkToUnicode(bytes));
  if (UnicodeToGbk(GbkToUnicode(gbk)) != gbk) std::abort();
  Utf8ToUnicode(bytes);
  Utf8ToGbkOrKeep(bytes);
  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  }
  const std::string encoded = UnicodeToGbk(units);
  if (UnicodeToGbk(GbkToUnicode(encoded)) != encoded) std::abort();
  return 0;
}

/*
 * Converts between the program's GBK byte strings and Qt's UTF-16 QString. One switch decides
 * whether ToDisplay decodes numeric-reference text.
 */
#include "window/texts.h"

#include "text/gbk.h"
#include "text/numeric_ref_text.h"

namespace velmora::window {
namespace {

// Stays off until set-up turns it on, so texts shown earlier are plain GBK.
bool numericRefDecoding = false;

QString FromUtf16(const std::u16string& units) {
  return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
}

}  // namespace

QString ToDisplay(std::string_view gbk) {
  return FromUtf16(numericRefDecoding ? text::TextToDisplayUnicode(gbk) : text::GbkToUnicode(gbk));
}

std::string FromDisplay(const QString& shown) {
  // utf16() and size() count UTF-16 units, so surrogate pairs reach the GBK encoder whole.
  return text::UnicodeToGbk(std::u16string_view(reinterpret_cast<const char16_t*>(shown.utf16()),
                                                static_cast<std::size_t>(shown.size())));
}

std::string Gbk(std::u16string_view caption) {
  return text::UnicodeToGbk(caption);
}

void SetNumericRefDecoding(bool on) {
  numericRefDecoding = on;
}
bool NumericRefDecoding() {
  return numericRefDecoding;
}

}  // namespace velmora::window

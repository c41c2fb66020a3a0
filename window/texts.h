#pragma once

// The one road between the GBK texts the program keeps and the Unicode that Qt shows: every text
// a control shows goes through ToDisplay, every text the user typed comes back through FromDisplay.

#include <QString>
#include <string>
#include <string_view>

namespace velmora::window {

// GBK bytes as Qt shows them. Once numeric-reference decoding is on, a text that begins with
// "&#UnicodeEX;&#" shows the UTF-16 characters its references encode.
QString ToDisplay(std::string_view gbk);
// What the user sees or typed, as GBK bytes.
std::string FromDisplay(const QString& shown);
// A caption written in the source as Unicode, as the GBK text the program keeps.
std::string Gbk(std::u16string_view caption);

// Switches the display of numeric-reference text; off until the window's set-up. Window thread.
void SetNumericRefDecoding(bool on);
bool NumericRefDecoding();

}  // namespace velmora::window

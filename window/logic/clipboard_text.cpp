/*
 * Chooses the clipboard text of a double-clicked result cell.
 */
#include "window/logic/clipboard_text.h"

#include "text/numeric_ref_text.h"
#include "text/replace_text.h"

namespace velmora::window {

std::string ClipboardText(std::string_view cell, int column) {
  if (column != 10) return std::string(cell);
  // The cell is read as UTF-16 units written as numeric references, and every marker is removed in
  // any letter case.
  return text::ReplaceText(text::Utf16ToNumericRefText(text::TextToUtf16(cell)),
                           text::kNumericRefMarker, "", {.letterCase = text::LetterCase::kIgnore});
}

}  // namespace velmora::window

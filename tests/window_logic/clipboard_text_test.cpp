/*
 * Checks ClipboardText, which gives the text a result cell puts on the clipboard for its column,
 * and CopiedCellText, which remakes a cell's text for a search copy. Only column 10 loses its
 * marker on copying; other columns go as shown.
 */
#include "window/logic/clipboard_text.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/window_logic/bytes_literal.h"
#include "text/numeric_ref_text.h"
#include "window/logic/value_views.h"

namespace velmora::window {
namespace {

using testing::B8;

TEST(ClipboardText, CopiesTheReferencesOfColumn10WithoutTheMarker) {
  const Bytes8 abcd = B8("41 00 42 00 43 00 44 00");
  EXPECT_EQ(ClipboardText(CellText(abcd, ValueView::kUnicode), 10), "&#65;&#66;&#67;");
  // All-zero bytes show an empty column 10, yet their search copy yields three "&#0;" references
  // once the marker is dropped.
  EXPECT_EQ(ClipboardText(CellText(Bytes8{}, ValueView::kUnicode), 10), "");
  EXPECT_EQ(ClipboardText(CopiedCellText(Bytes8{}, ValueView::kUnicode), 10), "&#0;&#0;&#0;");
}

TEST(ClipboardText, CopiesOtherColumnsAsShown) {
  EXPECT_EQ(ClipboardText("[[400000]+10]+4", 1), "[[400000]+10]+4");
  EXPECT_EQ(ClipboardText("-1|65535", 3), "-1|65535");
  EXPECT_EQ(ClipboardText("", 9), "");
  EXPECT_EQ(ClipboardText("\xC4\xE3", 9), "\xC4\xE3");
}

// A search copy makes its UNICODE cell anew from the byte-array cell of its source row.
TEST(CopiedCellText, IsColumn10RegeneratedFromColumn8) {
  std::mt19937_64 random(3);
  for (int i = 0; i < 2000; ++i) {
    Bytes8 bytes{};
    // Iteration 0 tests all-zero bytes; later shifts by i % 64 leave ever fewer low bits set, so
    // short values are covered too.
    const std::uint64_t bits = i == 0 ? 0 : random() >> (i % 64);
    // Lays the value out with its lowest byte first.
    for (std::size_t b = 0; b < 8; ++b) bytes[b] = static_cast<std::uint8_t>(bits >> (8 * b));
    // Column 8 holds the sixteen digits of the eight bytes, so it gives them back whole.
    ASSERT_EQ(CellText(bytes, ValueView::kByteArray), BytesToHexText(bytes));
    const std::string regenerated = text::Utf16ToNumericRefText(std::as_bytes(std::span(bytes)));
    ASSERT_EQ(CopiedCellText(bytes, ValueView::kUnicode), regenerated);
    // For views 1 to 8 a copy equals the shown cell.
    for (int v = 1; v <= 8; ++v) {
      ASSERT_EQ(CopiedCellText(bytes, static_cast<ValueView>(v)),
                CellText(bytes, static_cast<ValueView>(v)));
    }
  }
  // The marker ClipboardText removes in the first test leads this copied cell.
  EXPECT_EQ(CopiedCellText(Bytes8{}, ValueView::kUnicode), "&#UnicodeEX;&#0;&#0;&#0;");
}

}  // namespace
}  // namespace velmora::window

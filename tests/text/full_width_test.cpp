/*
 * Checks that FoldFullWidth turns full-width forms into their ASCII characters and passes other
 * characters through unchanged.
 */
#include "text/full_width.h"

#include <gtest/gtest.h>

namespace velmora::text {
namespace {

TEST(FoldFullWidth, FoldsFullWidthFormsAndKeepsOtherCharacters) {
  EXPECT_EQ(FoldFullWidth("\xA3\xB1\xA3\xB2"), "12");
  EXPECT_EQ(FoldFullWidth("\xA3\xC1\xA3\xE1"), "Aa");
  EXPECT_EQ(FoldFullWidth("\xA1\xA1"
                          "x"),
            " x");
  EXPECT_EQ(FoldFullWidth("\xA1\xE7\xA1\xAB"), "$~");
  EXPECT_EQ(FoldFullWidth("\xB0\xA1\xA3\xB1"),
            "\xB0\xA1"
            "1");
  // The full-width yen sign and macron have no ASCII form.
  EXPECT_EQ(FoldFullWidth("\xA3\xA4\xA3\xFE"), "\xA3\xA4\xA3\xFE");
  // A lead byte at the end with no trail after it is kept as it is.
  EXPECT_EQ(FoldFullWidth("ab\xA3"), "ab\xA3");
  EXPECT_EQ(FoldFullWidth(""), "");
}

}  // namespace
}  // namespace velmora::text

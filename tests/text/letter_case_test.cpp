#include "text/letter_case.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::text {
namespace {

TEST(ToUpperCase, RaisesAsciiLettersOnlyAndLeavesDoubleByteCharactersWhole) {
  struct Case {
    std::string text;
    std::string upper;
  };
  const Case cases[] = {
      {"", ""},
      {"abcxyz", "ABCXYZ"},
      {"AbC09ff", "ABC09FF"},
      {"`a{z@", "`A{Z@"},  // the bytes either side of a to z stay
      {"\x81\x61"
       "a",
       "\x81\x61"
       "A"},  // a second byte that is a letter stays
      {"a\xB0\xA1z", "A\xB0\xA1Z"},
      {"\x81", "\x81"},  // a lead byte at the end
  };
  for (const Case& c : cases) EXPECT_EQ(ToUpperCase(c.text), c.upper) << c.text;
}

}  // namespace
}  // namespace velmora::text

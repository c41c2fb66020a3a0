#include "text/utf8.h"

#include <gtest/gtest.h>

namespace velmora::text {
namespace {

TEST(Utf8ToUnicode, DecodesEveryLength) {
  EXPECT_EQ(Utf8ToUnicode(""), u"");
  EXPECT_EQ(Utf8ToUnicode("target"), u"target");
  EXPECT_EQ(Utf8ToUnicode("\xC3\xA9"), u"\u00E9");
  EXPECT_EQ(Utf8ToUnicode("\xE4\xB8\xAD\xE6\x96\x87"), u"中文");
  EXPECT_EQ(Utf8ToUnicode("\xF0\x9F\x98\x80"), u"\U0001F600");
}

TEST(Utf8ToUnicode, RefusesWhatIsNotUtf8) {
  const std::string_view cases[] = {
      "\x80",              // a continuation byte alone
      "\xC3",              // a sequence cut short
      "\xE4\xB8",          // likewise, longer
      "\xC0\xAF",          // an overlong '/'
      "\xE0\x80\xAF",      // an overlong '/' in three bytes
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // past U+10FFFF
      "\xFF",              // never a lead byte
      "\xD6\xD0\xCE\xC4",  // GBK for 中文
      "ok\xE4\x41\x41",    // a lead followed by plain letters
  };
  for (const std::string_view bytes : cases) EXPECT_FALSE(Utf8ToUnicode(bytes)) << bytes;
}

TEST(Utf8ToGbkOrKeep, ConvertsUtf8AndKeepsOtherBytes) {
  EXPECT_EQ(Utf8ToGbkOrKeep("\xE4\xB8\xAD\xE6\x96\x87.exe"), "\xD6\xD0\xCE\xC4.exe");
  EXPECT_EQ(Utf8ToGbkOrKeep("plain"), "plain");
  EXPECT_EQ(Utf8ToGbkOrKeep("\x81\xFF name"), "\x81\xFF name");
  EXPECT_EQ(Utf8ToGbkOrKeep("\xF0\x9F\x98\x80"), "?");  // GBK has no emoji
}

}  // namespace
}  // namespace velmora::text

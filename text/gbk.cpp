/*
 * Converts between GBK bytes and UTF-16 through one grid indexed by lead byte and trail byte.
 * Decoding reads the grid directly. Encoding uses a reverse table of 65536 codes, built from the
 * grid the first time UnicodeToGbk runs. ASCII and the single euro byte bypass both tables.
 */
#include "text/gbk.h"

#include <array>
#include <cstdint>

#include "text/gbk_table.h"

namespace velmora::text {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';
constexpr char16_t kEuro = u'\u20AC';
constexpr unsigned char kEuroByte = 0x80;

bool IsLead(unsigned char b) {
  return b >= kGbkFirstLead && b <= kGbkLastLead;
}
bool IsTrail(unsigned char b) {
  return b >= kGbkFirstTrail && b <= kGbkLastTrail && b != 0x7F;
}

// For example, lead 0x81 with trail 0x40 is entry 0, and lead 0x82 with trail 0x40 is entry 191,
// the trail count. Callers must pass bytes inside the grid's ranges.
char16_t DoubleByteUnicode(unsigned char lead, unsigned char trail) {
  return static_cast<char16_t>(
      kGbkDoubleByteTable[(lead - kGbkFirstLead) * kGbkTrailCount + (trail - kGbkFirstTrail)]);
}

// The GBK code (lead << 8 | trail) of each Unicode unit that has a double-byte character;
// 0 where there is none. Built once, on first use, from the forward table.
struct DoubleByteCodes {
  DoubleByteCodes() {
    for (unsigned lead = kGbkFirstLead; lead <= kGbkLastLead; ++lead) {
      for (unsigned trail = kGbkFirstTrail; trail <= kGbkLastTrail; ++trail) {
        const char16_t unicode =
            DoubleByteUnicode(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
        // Where two pairs name the same unit, the later pair in lead-then-trail order overwrites
        // the earlier one.
        if (unicode != 0) codes[unicode] = static_cast<std::uint16_t>(lead << 8 | trail);
      }
    }
  }
  // Zero-initialized, so a unit that no pair names stays 0. The 0x10000 entries cover every
  // char16_t value.
  std::array<std::uint16_t, 0x10000> codes{};
};

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

std::u16string GbkToUnicode(std::string_view gbk) {
  std::u16string out;
  out.reserve(gbk.size());
  std::size_t pos = 0;
  while (pos < gbk.size()) {
    const auto b = static_cast<unsigned char>(gbk[pos]);
    if (b < 0x80) {
      out.push_back(b);
      ++pos;
    } else if (b == kEuroByte) {
      out.push_back(kEuro);
      ++pos;
    } else if (IsLead(b) && pos + 1 < gbk.size() &&
               IsTrail(static_cast<unsigned char>(gbk[pos + 1]))) {
      const char16_t unicode = DoubleByteUnicode(b, static_cast<unsigned char>(gbk[pos + 1]));
      // A valid lead and trail pair whose grid entry is 0 uses up both bytes and gives a single
      // U+FFFD.
      out.push_back(unicode != 0 ? unicode : kReplacement);
      pos += 2;
    } else {
      // This covers 0xFF, a lead byte at the end, and a lead byte followed by a non-trail byte.
      // Only one byte is used up, so the next byte is read again on its own.
      out.push_back(kReplacement);
      ++pos;
    }
  }
  return out;
}

std::string UnicodeToGbk(std::u16string_view unicode) {
  std::string out;
  out.reserve(unicode.size() * 2);
  // As a function-local static, the table is built once, on first use, even with concurrent
  // callers.
  static const DoubleByteCodes table;
  for (std::size_t i = 0; i < unicode.size(); ++i) {
    const char16_t c = unicode[i];
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c == kEuro) {
      out.push_back(static_cast<char>(kEuroByte));
    } else if (const std::uint16_t code = table.codes[c]; code != 0) {
      out.push_back(static_cast<char>(code >> 8));
      out.push_back(static_cast<char>(code & 0xFF));
    } else {
      // Skipping the low half makes a whole surrogate pair give a single "?".
      if (IsHighSurrogate(c) && i + 1 < unicode.size() && IsLowSurrogate(unicode[i + 1])) ++i;
      out.push_back('?');
    }
  }
  return out;
}

}  // namespace velmora::text

#include "window/logic/value_views.h"

#include <charconv>
#include <cstring>

#include "text/numeric_ref_text.h"
#include "text/to_text.h"
#include "window/logic/hex_digit.h"
#include "window/logic/little_endian.h"
#include "window/logic/view_text_buffer.h"

namespace velmora::window {
namespace {

class Writer {
 public:
  Writer(char* begin, char* end) : pos_(begin), end_(end) {}
  template <typename Int>
  void Integer(Int value) {
    pos_ = std::to_chars(pos_, end_, value).ptr;
  }
  void Text(std::string_view text) {
    std::memcpy(pos_, text.data(), text.size());
    pos_ += text.size();
  }
  void Char(char c) { *pos_++ = c; }
  char* pos() const { return pos_; }

 private:
  char* pos_;
  char* end_;
};

// Signed value, "|", unsigned value: the form of views 2 and 3.
template <typename Signed, typename Unsigned>
void WriteHalves(const Bytes8& bytes, Writer& out) {
  out.Integer(LittleEndian<Signed>(bytes));
  out.Char('|');
  out.Integer(LittleEndian<Unsigned>(bytes));
}

void WriteHex(const Bytes8& bytes, Writer& out) {
  for (std::uint8_t b : bytes) {
    out.Char(kHexDigits[b >> 4]);
    out.Char(kHexDigits[b & 0xF]);
  }
}

// The bytes up to, not including, the first zero byte, unchanged.
void WriteAscii(const Bytes8& bytes, Writer& out) {
  for (std::uint8_t b : bytes) {
    if (b == 0) break;
    out.Char(static_cast<char>(b));
  }
}

// The marker and the references of the first three 16-bit units; the last unit is left out as
// the numeric-reference form leaves out a byte string's last two bytes.
void WriteUnicode(const Bytes8& bytes, Writer& out) {
  out.Text(text::kNumericRefMarker);
  for (std::size_t i = 0; i < 6; i += 2) {
    out.Text("&#");
    out.Integer(static_cast<unsigned>(bytes[i] | (bytes[i + 1] << 8)));
    out.Char(';');
  }
}

}  // namespace

void FormatView(const Bytes8& bytes, ValueView view, ViewTextBuffer& out) {
  Writer writer(out.data_.data(), out.data_.data() + out.data_.size());
  switch (view) {
    case ValueView::kByte:
      writer.Integer(static_cast<unsigned>(bytes[0]));
      break;
    case ValueView::kTwoBytes:
      WriteHalves<std::int16_t, std::uint16_t>(bytes, writer);
      break;
    case ValueView::kFourBytes:
      WriteHalves<std::int32_t, std::uint32_t>(bytes, writer);
      break;
    case ValueView::kEightBytes:
      writer.Integer(LittleEndian<std::int64_t>(bytes));
      break;
    case ValueView::kFloat:
      writer.Text(text::ToText(LittleEndian<float>(bytes)));
      break;
    case ValueView::kDouble:
      writer.Text(text::ToText(LittleEndian<double>(bytes)));
      break;
    case ValueView::kByteArray:
      WriteHex(bytes, writer);
      break;
    case ValueView::kAscii:
      WriteAscii(bytes, writer);
      break;
    case ValueView::kUnicode:
      WriteUnicode(bytes, writer);
      break;
  }
  out.size_ = static_cast<std::size_t>(writer.pos() - out.data_.data());
}

bool IsAllZero(const Bytes8& bytes) {
  return LittleEndian<std::uint64_t>(bytes) == 0;
}

std::string ViewText(const Bytes8& bytes, ValueView view) {
  ViewTextBuffer buffer;
  FormatView(bytes, view, buffer);
  return std::string(buffer.text());
}

void FormatCell(const Bytes8& bytes, ValueView view, ViewTextBuffer& out) {
  // Of the zero texts only views 8 and 9 differ from the general rule: both are empty.
  if (view >= ValueView::kAscii && IsAllZero(bytes)) {
    out.size_ = 0;
    return;
  }
  FormatView(bytes, view, out);
}

std::string CellText(const Bytes8& bytes, ValueView view) {
  ViewTextBuffer buffer;
  FormatCell(bytes, view, buffer);
  return std::string(buffer.text());
}

std::string CopiedCellText(const Bytes8& bytes, ValueView view) {
  // The byte-array cell always holds the sixteen digits of the eight bytes, so the view made
  // anew from it is the general rule's.
  if (view == ValueView::kUnicode) return ViewText(bytes, view);
  return CellText(bytes, view);
}

std::array<std::string, kViewCount> CellTexts(const Bytes8& bytes) {
  std::array<std::string, kViewCount> texts;
  for (int v = 1; v <= kViewCount; ++v) {
    texts[static_cast<std::size_t>(v - 1)] = CellText(bytes, static_cast<ValueView>(v));
  }
  return texts;
}

std::string BytesToHexText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    out.push_back(kHexDigits[b >> 4]);
    out.push_back(kHexDigits[b & 0xF]);
  }
  return out;
}

std::string BytesToHexText(const Bytes8& bytes) {
  return ViewText(bytes, ValueView::kByteArray);
}

}  // namespace velmora::window

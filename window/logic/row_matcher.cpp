#include "window/logic/row_matcher.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "text/find_text.h"
#include "text/numeric_ref_text.h"
#include "text/to_number.h"
#include "window/logic/little_endian.h"
#include "window/logic/view_text_buffer.h"

namespace velmora::window {
namespace {

bool HasHalves(ValueView view) {
  return view == ValueView::kTwoBytes || view == ValueView::kFourBytes;
}

// The halves of a "signed|unsigned" cell.
struct Halves {
  std::string_view signedText, unsignedText;
};
Halves SplitHalves(std::string_view cell) {
  const std::size_t bar = cell.find('|');
  return {cell.substr(0, bar), cell.substr(bar + 1)};
}

// How far the number that the text of a float (view 5) or double (view 6) reads back as may lie
// from its value: six significant digits round by at most a relative 5e-6; twice that, and an
// absolute term for a text that reads back as a subnormal double.
double TextSlack(double value) {
  return 1e-5 * std::fabs(value) + 1e-300;
}

// The value of views 5 and 6 as a double.
double FloatingValue(const Bytes8& bytes, ValueView view) {
  if (view == ValueView::kFloat) return static_cast<double>(LittleEndian<float>(bytes));
  return LittleEndian<double>(bytes);
}

}  // namespace

bool RowMatcher::Matches(const Bytes8& bytes, std::string_view searchText,
                         std::string_view maximumText) {
  switch (mode_) {
    case SearchMode::kEqual:
      return Equal(bytes, searchText);
    case SearchMode::kNotEqual:
      // A row differs when it is not equal: for views 2 and 3 when neither half equals.
      return !Equal(bytes, searchText);
    case SearchMode::kContains:
      return Contains(bytes, searchText);
    case SearchMode::kBetween:
      return Between(bytes, searchText, maximumText);
  }
  return false;
}

bool RowMatcher::Equal(const Bytes8& bytes, std::string_view searchText) {
  if ((view_ == ValueView::kFloat || view_ == ValueView::kDouble) &&
      FloatCannotShow(bytes, searchText)) {
    return false;
  }
  ViewTextBuffer cell;
  FormatCell(bytes, view_, cell);
  std::string_view compared = cell.text();
  if (HasHalves(view_)) {
    const Halves halves = SplitHalves(compared);
    return halves.signedText == searchText || halves.unsignedText == searchText;
  }
  // Modes 1 and 2 compare the references of view 9 without the marker.
  if (view_ == ValueView::kUnicode && compared.starts_with(text::kNumericRefMarker)) {
    compared.remove_prefix(text::kNumericRefMarker.size());
  }
  return compared == searchText;
}

// A search text whose number is farther from a finite value than TextSlack cannot be its text,
// so most rows are decided without being written out.
bool RowMatcher::FloatCannotShow(const Bytes8& bytes, std::string_view searchText) {
  if (!searchNumberKnown_ || searchNumberText_ != searchText) {
    searchNumberText_ = searchText;
    searchNumber_ = text::ToNumber(searchText);
    searchNumberKnown_ = true;
  }
  const double value = FloatingValue(bytes, view_);
  if (!std::isfinite(value)) return false;
  return !(std::fabs(searchNumber_ - value) <= TextSlack(value));
}

bool RowMatcher::Contains(const Bytes8& bytes, std::string_view searchText) const {
  ViewTextBuffer cell;
  FormatCell(bytes, view_, cell);
  const std::string_view compared = cell.text();
  // Every view but ASCII is ASCII text, in which each byte starts a character, so a plain
  // search finds what the runtime's search finds; an empty search text keeps its own rule.
  if (view_ == ValueView::kAscii || searchText.empty()) {
    return text::FindText(compared, searchText) != -1;
  }
  return compared.find(searchText) != std::string_view::npos;
}

bool RowMatcher::Between(const Bytes8& bytes, std::string_view minimumText,
                         std::string_view maximumText) {
  if (!boundsKnown_ || minimumText_ != minimumText || maximumText_ != maximumText) {
    minimumText_ = minimumText;
    maximumText_ = maximumText;
    minimum_ = text::ToNumber(minimumText);
    maximum_ = text::ToNumber(maximumText);
    boundsKnown_ = true;
  }
  // Integers of up to 53 bits are exact doubles, the number their decimal text reads back as.
  constexpr std::int64_t kExact = std::int64_t{1} << 53;
  switch (view_) {
    case ValueView::kByte:
      return InRange(bytes[0]);
    case ValueView::kTwoBytes:
      return InRange(LittleEndian<std::int16_t>(bytes)) ||
             InRange(LittleEndian<std::uint16_t>(bytes));
    case ValueView::kFourBytes:
      return InRange(LittleEndian<std::int32_t>(bytes)) ||
             InRange(LittleEndian<std::uint32_t>(bytes));
    case ValueView::kEightBytes: {
      const auto value = LittleEndian<std::int64_t>(bytes);
      if (value >= -kExact && value <= kExact) return InRange(static_cast<double>(value));
      break;
    }
    case ValueView::kFloat:
    case ValueView::kDouble:
      if (const auto inRange = FloatClearlyInRange(FloatingValue(bytes, view_))) return *inRange;
      break;
    case ValueView::kUnicode:
      // The cell is empty or begins with the marker: no leading number, so it reads as 0.
      return InRange(0.0);
    default:
      break;
  }
  ViewTextBuffer cell;
  FormatCell(bytes, view_, cell);
  return InRange(text::ToNumber(cell.text()));
}

// A finite value of view 5 or 6 farther than twice TextSlack from both bounds is decided without
// its text. The gaps dwarf the rounding of the subtractions in InRange.
std::optional<bool> RowMatcher::FloatClearlyInRange(double value) const {
  if (!std::isfinite(value)) return std::nullopt;  // "inf" and "nan" read back as 0
  const double slack = 2 * TextSlack(value);
  if (value - slack >= minimum_ && value + slack <= maximum_) return true;
  const double belowGap = 1e-7 + 1e-12 * (std::fabs(value) + std::fabs(minimum_));
  const double aboveGap = 1e-7 + 1e-12 * (std::fabs(value) + std::fabs(maximum_));
  if (value + slack < minimum_ - belowGap || value - slack > maximum_ + aboveGap) return false;
  return std::nullopt;
}

bool RowMatcher::InRange(double value) const {
  // The lower bound first; a NaN fails both.
  return value - minimum_ >= -1e-7 && value - maximum_ <= 1e-7;
}

}  // namespace velmora::window

#include "memory/address_expression.h"

#include <cmath>

#include "memory/target_access.h"
#include "text/split_text.h"

namespace velmora::memory {
namespace {

// The digit value of one byte; no byte is refused.
int DigitValue(unsigned char c) {
  if (c >= 0x61) return c - 87;
  if (c >= 0x41) return c - 55;
  return c - 48;
}

// Eight digits, most significant first, summed modulo 2^32.
std::uint32_t WordOf(std::string_view digits) {
  std::int64_t sum = 0;
  for (const char c : digits) sum = sum * 16 + DigitValue(static_cast<unsigned char>(c));
  return static_cast<std::uint32_t>(sum);
}

}  // namespace

std::uint64_t ParseHexTerm(std::string_view term) {
  constexpr std::size_t kDigits = 16;
  std::string padded(kDigits, '0');
  const std::string_view last = term.substr(term.size() > kDigits ? term.size() - kDigits : 0);
  padded.replace(kDigits - last.size(), last.size(), last);
  const std::string_view digits = padded;
  return std::uint64_t{WordOf(digits.substr(0, 8))} << 32 | WordOf(digits.substr(8));
}

std::vector<std::string> SplitAddressExpression(std::string_view expression) {
  return text::SplitText(expression, "+");
}

std::vector<std::uint64_t> ParseAddressTerms(std::string_view expression) {
  std::vector<std::uint64_t> terms;
  for (const std::string& term : SplitAddressExpression(expression)) {
    terms.push_back(ParseHexTerm(term));
  }
  return terms;
}

platform::Address AddTerm(std::int64_t running, std::uint64_t term, platform::PointerWidth width) {
  // Each step is stored as a double, so a build on x87 rounds exactly as double arithmetic does.
  const volatile double termValue = static_cast<double>(static_cast<std::int64_t>(term));
  const volatile double sum = termValue + static_cast<double>(running);
  const double x = sum;
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (!(std::fabs(x) < kTwoTo63)) return 0;
  return static_cast<platform::Address>(static_cast<std::int64_t>(x)) & detail::AddressMask(width);
}

}  // namespace velmora::memory

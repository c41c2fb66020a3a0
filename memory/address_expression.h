#pragma once

// Address expressions: hex terms joined by "+", where every partial sum but the last is replaced
// by the pointer stored at it, so A+B+C addresses [[A]+B]+C. Every text has a value; nothing is
// trimmed, refused or reported.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/process_port.h"

namespace velmora::memory {

// The value of one term: the term's last sixteen bytes (left-padded with "0"), each byte a digit
// by a rule that refuses nothing (0-9, A-F, a-f as usual; every other byte a value of its own).
// The left and right eight digits form the high and low 32 bits independently, each modulo
// 2^32, with no carry between them.
std::uint64_t ParseHexTerm(std::string_view term);

// The terms of an expression: the pieces between "+" separators; an empty expression has none, a
// trailing "+" adds none, and the second byte of a double-byte character is never a separator.
std::vector<std::string> SplitAddressExpression(std::string_view expression);

// The address of running + term: their sum in double precision, truncated toward zero and cut to
// the target's width (0 when the sum is 2^63 or more in magnitude).
platform::Address AddTerm(std::int64_t running, std::uint64_t term, platform::PointerWidth width);

// The pointer that `bytes` hold as a target of this width stores it, sign-extended: 4 bytes of a
// 32-bit target, 8 of a 64-bit one (bytes.size() is at least that).
inline std::int64_t PointerValue(std::span<const std::byte> bytes, platform::PointerWidth width) {
  if (width == platform::PointerWidth::Bits32) {
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data(), sizeof value);
    return value;
  }
  std::int64_t value = 0;
  std::memcpy(&value, bytes.data(), sizeof value);
  return value;
}

// The values of an expression's terms, in order.
std::vector<std::uint64_t> ParseAddressTerms(std::string_view expression);

// The address that an expression of these term values names. `readPointer(address)` gives the
// signed pointer-sized value at an address (0 when it cannot be read); it is asked once for every
// term but the last, in order, and an unreadable pointer does not stop the chain. No terms
// address 0.
template <typename ReadPointer>
platform::Address EvaluateAddressTerms(std::span<const std::uint64_t> terms,
                                       platform::PointerWidth width, ReadPointer&& readPointer) {
  std::int64_t running = 0;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    const platform::Address address = AddTerm(running, terms[i], width);
    if (i + 1 == terms.size()) return address;
    running = readPointer(address);
  }
  return 0;
}

// The address an expression names, as EvaluateAddressTerms of its terms.
template <typename ReadPointer>
platform::Address EvaluateAddressExpression(std::string_view expression,
                                            platform::PointerWidth width,
                                            ReadPointer&& readPointer) {
  return EvaluateAddressTerms(ParseAddressTerms(expression), width,
                              std::forward<ReadPointer>(readPointer));
}

}  // namespace velmora::memory

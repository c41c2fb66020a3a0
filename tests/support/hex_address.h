#pragma once

// An address as an address expression writes it: upper-case hex digits, no prefix.

#include <string>

#include "platform/process_port.h"

namespace velmora::test {

inline std::string HexAddress(platform::Address value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string reversed;
  do {
    reversed.push_back(kDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return {reversed.rbegin(), reversed.rend()};
}

}  // namespace velmora::test

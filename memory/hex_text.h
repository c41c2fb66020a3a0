#pragma once

// Hexadecimal digit pairs turned into bytes, as the write at an expression takes them.

#include <string_view>

#include "memory/process_memory.h"

namespace velmora::memory {

// One byte for every two bytes of the text, the first the high digit, and one for a last odd
// byte: "ABC" gives AB 0C. No byte is skipped or refused: each has the digit value of
// ParseHexTerm, and a pair keeps only the low 8 bits of its value ("gg" gives 10, "1 2" 00 02).
// Runs ProcessPendingMessages after every byte.
ByteString HexTextToBytes(std::string_view text);

}  // namespace velmora::memory

#pragma once

// Offsets of a traversal: the typed text of an offset box read as hexadecimal, and the canonical
// text a swept offset is rewritten into.

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::window {

// Every text has a value: one optional "+" or "-", an optional lower-case "0x", then hex digits
// up to the first byte that is not one, modulo 2^64, negated after "-" ("0X1C" gives 0, "12G4"
// 0x12, a leading blank 0).
std::int64_t ParseHexOffset(std::string_view text);

// The low 32 bits as upper-case hex without leading zeros; "0" for zero.
std::string FormatHexOffset(std::int64_t value);

// One step of a swept offset: the text's value plus `add`, summed in double precision (so a text
// of more than 13 significant digits loses low bits), truncated and written canonically. Offsets
// run modulo 2^32: ("FFFFFFFC", 4) gives "0", ("0", -4) gives "FFFFFFFC".
std::string AdvanceOffset(std::string_view text, std::int32_t add);

}  // namespace velmora::window

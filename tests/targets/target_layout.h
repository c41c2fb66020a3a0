#pragma once

// The memory that every helper target program maps at fixed addresses and fills, so the tests
// know exactly what a real process holds where. Shared by the targets (32-bit and 64-bit, Linux and
// Windows) and the tests; plain C++ with no includes beyond <cstdint>.

#include <cstdint>

namespace velmora::target_layout {

inline constexpr std::uint32_t kPageSize = 0x1000;  // every page below is one page; bytes not
                                                    // named here are zero

// A pointer chain: [0x400000] = 0x500000, [0x500010] = 0x600000 (pointer-sized values).
inline constexpr std::uint32_t kChainBase = 0x400000;
inline constexpr std::uint32_t kChainSecond = 0x500000;
inline constexpr std::uint32_t kChainThird = 0x600000;

// Typed values on the page at kChainThird.
inline constexpr std::uint32_t kInt32At = 0x600000;       // 0x12345678 (int32)
inline constexpr std::uint32_t kInt16At = 0x600004;       // FF FF
inline constexpr std::uint32_t kInt16BAt = 0x600006;      // 34 12
inline constexpr std::uint32_t kFloatAt = 0x600008;       // 1.5f
inline constexpr std::uint32_t kByteFFAt = 0x60000C;      // FF
inline constexpr std::uint32_t kDoubleAt = 0x600010;      // 2.25
inline constexpr std::uint32_t kDateTimeAt = 0x600018;    // 45000.5
inline constexpr std::uint32_t kDateHugeAt = 0x600020;    // 1e10
inline constexpr std::uint32_t kDateTinyAt = 0x600028;    // -1e10
inline constexpr std::uint32_t kDateNanAt = 0x600030;     // a quiet NaN
inline constexpr std::uint32_t kTextShortAt = 0x600040;   // 41 42 00 43 ("AB", NUL, "C")
inline constexpr std::uint32_t kText20At = 0x600050;      // "ABCDEFGHIJKLMNOPQRST", no NUL after
inline constexpr std::uint32_t kText20NextAt = 0x600064;  // 7E 7E 7E 7E ("~~~~"), so no NUL follows
inline constexpr std::uint32_t kInt64At = 0x600068;       // 0x1122334455667788
inline constexpr std::uint32_t kScratchAt = 0x600800;     // 0x800 zero bytes the tests may write

// A readable and writable page followed by an unreadable one (no access).
inline constexpr std::uint32_t kEdgePage = 0x700000;
inline constexpr std::uint32_t kUnreadablePage = 0x701000;
inline constexpr std::uint8_t kEdgeFill = 0x3C;  // every byte of kEdgePage

// A read-only page, filled with 0x5A.
inline constexpr std::uint32_t kReadOnlyPage = 0x710000;
inline constexpr std::uint8_t kReadOnlyFill = 0x5A;

// 64-bit targets only: a chain that needs 8-byte dereferences. [kHighBase] = kHighTarget, and
// kHighTarget holds 0x0102030405060708.
inline constexpr std::uint64_t kHighBase = 0x100000000000ULL;
inline constexpr std::uint64_t kHighTarget = 0x100000001000ULL;
inline constexpr std::uint64_t kHighValue = 0x0102030405060708ULL;

}  // namespace velmora::target_layout

#pragma once

// The one way into another process's memory: typed reads and writes by process id or by an open
// handle, and reads at address expressions (hex terms joined by "+", every partial sum but the
// last replaced by the pointer stored at it).
//
// The object holds nothing but its port, and any operation may be called from several threads at
// once. Between calls each thread keeps only a note of where the last expression it read led
// (repeated_chain.h): it makes reading that expression again cheaper and never changes a result.
// Failures show only in the result: 0, 0.0, false, an empty text or an empty byte string. An
// operation by process id opens the target for that one call and closes it again; a handle
// operation works on the caller's handle and never closes it.
//
// Address width follows the target: a 32-bit target has 4-byte pointers and addresses modulo
// 2^32 (a larger address is cut to its low 32 bits), a 64-bit target 8-byte pointers and
// addresses modulo 2^64. Typed reads keep their own sizes whatever the width.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "memory/region_types.h"
#include "platform/process_port.h"

namespace velmora::memory {

using ByteString = std::vector<std::uint8_t>;
// Offsets of a pointer chain; element 1 (index 0) takes no part in the chain.
using PointerOffsetList = std::vector<std::int32_t>;
// An optional integer argument: absent (nullopt) or given. Some operations tell a given 0 from
// an absent one.
using OptionalInt = std::optional<std::int32_t>;

class ProcessMemory {
 public:
  explicit ProcessMemory(platform::ProcessPort& port = platform::NativeProcessPort());

  // --- Object -----------------------------------------------------------------------------

  // Does nothing: the object holds nothing to release.
  void Destroy() const {}
  // A new, separate object on the same port.
  ProcessMemory Clone() const { return ProcessMemory(*port_); }

  // --- Typed access (typed_access.cpp) -------------------------------------------------------

  std::int32_t ReadInt32(platform::ProcessId pid, platform::Address address) const;
  std::int32_t ReadInt32ByHandle(const platform::ProcessHandle& handle,
                                 platform::Address address) const;
  // Signed: FF FF gives -1.
  std::int32_t ReadInt16(platform::ProcessId pid, platform::Address address) const;
  // Unsigned: FF FF gives 65535.
  std::int32_t ReadInt16ByHandle(const platform::ProcessHandle& handle,
                                 platform::Address address) const;
  std::int64_t ReadInt64(platform::ProcessId pid, platform::Address address) const;
  std::int64_t ReadInt64ByHandle(const platform::ProcessHandle& handle,
                                 platform::Address address) const;
  std::uint8_t ReadByte(platform::ProcessId pid, platform::Address address) const;
  float ReadFloat(platform::ProcessId pid, platform::Address address) const;
  double ReadDouble(platform::ProcessId pid, platform::Address address) const;
  // An OLE Automation date clamped to [-657434, 2958465] (NaN gives 2958465); -657434 when the
  // bytes cannot be read.
  double ReadDateTime(platform::ProcessId pid, platform::Address address) const;
  // A pointer-sized code address: 4 bytes from a 32-bit target, 8 from a 64-bit one.
  platform::Address ReadFunctionPointer(platform::ProcessId pid, platform::Address address) const;

  // Reads `length` bytes (absent or 0: 20; below 0: nothing) and gives them up to the first NUL.
  // All or nothing: a range that is only partly readable gives the empty text.
  std::string ReadText(platform::ProcessId pid, platform::Address address,
                       OptionalInt length = std::nullopt) const;
  std::string ReadTextByHandle(const platform::ProcessHandle& handle, platform::Address address,
                               OptionalInt length = std::nullopt) const;
  // Reads `size` bytes, or with the size absent or 0 everything from the address to the end of
  // its region. All or nothing; a size below 0 gives the empty byte string.
  ByteString ReadBytes(platform::ProcessId pid, platform::Address address,
                       OptionalInt size = std::nullopt) const;

  bool WriteInt32(platform::ProcessId pid, platform::Address address, std::int32_t value) const;
  bool WriteByte(platform::ProcessId pid, platform::Address address, std::uint8_t value) const;
  // Writes the text's bytes without a terminating NUL.
  bool WriteText(platform::ProcessId pid, platform::Address address, std::string_view text) const;
  bool WriteBytes(platform::ProcessId pid, platform::Address address,
                  std::span<const std::uint8_t> bytes) const;
  // Size type absent: 4 bytes; 0: the low 2 bytes; 1: 4 bytes; 2: 8 bytes, the value
  // sign-extended; any other type: a write of 0 bytes.
  bool WriteSizedInteger(platform::ProcessId pid, platform::Address address, std::int32_t value,
                         OptionalInt sizeType = std::nullopt) const;

  // --- Reads at an address expression (reads_at_expression.cpp) -----------------------------
  // Every call opens the target once, follows the expression's pointers and reads at its end.

  std::uint8_t ReadByteAtExpression(platform::ProcessId pid, std::string_view expression) const;
  std::int32_t ReadInt32AtExpression(platform::ProcessId pid, std::string_view expression) const;
  std::int64_t ReadInt64AtExpression(platform::ProcessId pid, std::string_view expression) const;
  float ReadFloatAtExpression(platform::ProcessId pid, std::string_view expression) const;
  double ReadDoubleAtExpression(platform::ProcessId pid, std::string_view expression) const;
  // Length absent: 4; otherwise as ReadText (a given 0 reads up to 20 bytes).
  std::string ReadTextAtExpression(platform::ProcessId pid, std::string_view expression,
                                   OptionalInt length = std::nullopt) const;
  // Exactly `count` bytes (absent: 4), 0 for each byte that cannot be read; the empty byte
  // string for a count of 0 or less, or above kMaxBytesAtExpression.
  ByteString ReadBytesAtExpression(platform::ProcessId pid, std::string_view expression,
                                   OptionalInt count = std::nullopt) const;
  // As ReadBytesAtExpression at [...[[base] + e2] + e3 ...] + em; element 1 takes no part, one
  // element reads at [base], an empty list at 0. The base is an address of the target's width
  // (a signed 32-bit base passed in keeps its meaning: only the low 32 bits count there).
  ByteString ReadBytesAtPointerChain(platform::ProcessId pid, platform::Address base,
                                     const PointerOffsetList& offsets,
                                     OptionalInt count = std::nullopt) const;

  // --- Reads at an address expression through hex text (hex_reads_at_expression.cpp) --------

  // The byte at the expression's address (low) and the one after it (high) as an unsigned 16-bit
  // value; 0 for a byte that cannot be read.
  std::int32_t ReadUInt16AtExpression(platform::ProcessId pid, std::string_view expression) const;
  // Two upper-case hex digits and a blank for each of `count` bytes (absent: 4), "00" for a byte
  // that cannot be read; the empty text for a given count of 0 or less, or above
  // kMaxBytesAtExpression.
  std::string ReadHexDumpAtExpression(platform::ProcessId pid, std::string_view expression,
                                      OptionalInt count = std::nullopt) const;

  // --- Write at an address expression (write_at_expression.cpp) -----------------------------

  // EXPR=VALUE: writes at the address of EXPR either the bytes of the hex digit pairs after a
  // leading "{" (up to a closing "}", if any), or else VALUE's leading decimal integer as 4
  // bytes. Pieces after a second "=" are ignored. False when the write fails, and for a text
  // without a VALUE piece (no "=", or only a trailing one), which writes nothing.
  bool WriteAtExpression(platform::ProcessId pid, std::string_view assignment) const;

  // --- Regions, protection and pattern search (regions.cpp, pattern_search.cpp) -------------

  // Fills `info` for the region that holds the address; false when there is none (past the top
  // of the address space) or the target cannot be queried, and `info` is then not to be used.
  bool QueryRegion(const platform::ProcessHandle& handle, platform::Address address,
                   MemoryRegionInfo& info) const;
  // Sets the protection (Windows encoding, passed on unchanged) of the whole region that holds
  // the address, from its base to its end; false when there is no such region or the platform
  // refuses the protection.
  bool SetRegionProtection(const platform::ProcessHandle& handle, platform::Address address,
                           std::int32_t protect) const;
  // Every non-overlapping occurrence of the pattern inside one region of the target, walking the
  // regions from address 0 up. Regions whose protection is exactly no-access, execute-only or
  // no-cache are passed over; a region that cannot be read whole gives no hits. `hits` is
  // emptied first and then holds the hits in ascending order; the result is their number (0
  // for an empty pattern or a target that cannot be opened). Runs ProcessPendingMessages after
  // every region. When the hits cannot be held (memory runs out, or there are more than an
  // int32 can count) the search has failed: the result is kSearchFailed and `hits` is empty.
  std::int32_t SearchPattern(platform::ProcessId pid, std::span<const std::uint8_t> pattern,
                             HitAddressList& hits) const;

  // What SearchPattern gives when its hits cannot be held.
  static constexpr std::int32_t kSearchFailed = -1;

  // The largest count the byte reads at an expression accept.
  static constexpr std::int32_t kMaxBytesAtExpression = 0x100000;

 private:
  // Opens the target, writes the bytes and closes it.
  bool WriteRaw(platform::ProcessId pid, platform::Address address,
                std::span<const std::byte> bytes) const;
  // The address of an expression in an open target (nullptr: a target that could not be opened,
  // whose every pointer reads as 0).
  platform::Address EvaluateAt(const platform::ProcessHandle* handle,
                               std::string_view expression) const;
  // The count rule of the byte reads at an expression: `count` zero bytes (4 when absent), none
  // when the count is out of range or its buffer cannot be had.
  static ByteString BufferForCount(OptionalInt count);
  // The count rule, then the bytes at `address`.
  ByteString ReadCountBytesAt(const platform::ProcessHandle* handle, platform::Address address,
                              OptionalInt count) const;
  // The count rule, then the bytes at the end of the expression.
  ByteString ReadCountBytesAtExpression(const platform::ProcessHandle* handle,
                                        std::string_view expression, OptionalInt count) const;
  // Opens the target, evaluates the expression and reads a T at its end; T{} on failure.
  template <typename T>
  T ReadValueAtExpression(platform::ProcessId pid, std::string_view expression) const;

  platform::ProcessPort* port_;
};

}  // namespace velmora::memory

// Address expressions over a small in-memory target of either width: pages at 0 and at the top of
// the 32-bit space, pointers between them. Every read and write at an expression must hold its
// result rules whatever the text.

#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "memory/process_memory.h"
#include "platform/address_space.h"
#include "platform/in_memory/in_memory_process_port.h"

namespace {

using velmora::platform::Address;
using velmora::platform::FakeRegion;
using velmora::platform::InMemoryProcessPort;
using velmora::platform::PointerWidth;

// The one process id that the port, the page mappings and every memory call share.
constexpr velmora::platform::ProcessId kPid = 7;

// Maps one page of kPageSize bytes, every byte set to `fill`, into process kPid with the given
// protection.
void MapPage(InMemoryProcessPort& port, Address base, std::uint8_t fill, std::uint32_t protect) {
  std::vector<std::byte> bytes(velmora::platform::kPageSize, std::byte{fill});
  port.MapRegion(kPid, FakeRegion{base, std::move(bytes), protect});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmora::fuzz::FuzzInput input(data, size);
  const std::uint8_t choice = input.Byte();
  // The first input byte's low bit picks the width: odd gives a 64-bit target, even a 32-bit one.
  const auto width = choice % 2 != 0 ? PointerWidth::Bits64 : PointerWidth::Bits32;
  InMemoryProcessPort port;
  port.AddProcess(kPid, width, "fuzz");
  // Every byte here is 0x10, so a pointer read from this page is 0x10101010 on a 32-bit target.
  MapPage(port, 0, 0x10, velmora::platform::page::kReadWrite);
  MapPage(port, 0x1000, input.Byte(), velmora::platform::page::kReadOnly);
  if (width == PointerWidth::Bits32) {
    // Only the 32-bit target gets this last page below 2^32, at 0xFFFFF000.
    MapPage(port, 0xFFFFF000, input.Byte(), velmora::platform::page::kReadWrite);
  }
  const velmora::memory::ProcessMemory memory(port);
  const std::string_view expression = input.Text();
  // A signed byte times 64, so from -8192 to 8128 in steps of 64; byte 0xFF gives -64.
  const std::int32_t count = static_cast<std::int8_t>(input.Byte()) * 64;

  const auto bytes = memory.ReadBytesAtExpression(kPid, expression, count);
  // A count that is not positive, or is over kMaxBytesAtExpression, must give no bytes. Any other
  // count must give exactly that many bytes, whatever the expression names.
  const std::size_t expected =
      count <= 0 || count > velmora::memory::ProcessMemory::kMaxBytesAtExpression
          ? 0
          : static_cast<std::size_t>(count);
  if (bytes.size() != expected) std::abort();
  const auto dump = memory.ReadHexDumpAtExpression(kPid, expression, count);
  // Each byte takes three characters of the dump.
  if (dump.size() != 3 * expected) std::abort();
  // These results are discarded; the calls only have to return.
  memory.ReadInt64AtExpression(kPid, expression);
  memory.ReadTextAtExpression(kPid, expression, count);
  memory.WriteAtExpression(kPid, input.Rest());
  // Every handle the memory calls opened must be closed again, and none misused.
  if (port.OpenHandleCount() != 0 || port.HandleMisuseCount() != 0) std::abort();
  return 0;
}

#include "memory/repeated_chain.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "memory/address_expression.h"
#include "memory/target_access.h"
#include "platform/address_space.h"
#include "platform/page_reads.h"

namespace velmora::memory::detail {
namespace {

using platform::Address;
using platform::kPageSize;
using platform::PointerWidth;

// An end up to this long goes into the same call as the pointers, as its parts on one page each
// (at most two); a longer one is read after them.
constexpr std::size_t kLongestEndInBatch = kPageSize;

// The last chain this thread evaluated one pointer after another, and what its pointers held.
struct LastChain {
  const platform::ProcessPort* port = nullptr;
  platform::ProcessId pid = 0;
  PointerWidth width = PointerWidth::Bits64;
  std::string expression;
  std::vector<std::uint64_t> terms;
  std::vector<std::int64_t> pointers;  // each as read, 0 where it could not be read
};

thread_local LastChain lastChain;

bool IsLastChain(const platform::ProcessPort& port, const platform::ProcessHandle& handle,
                 std::string_view expression) {
  const LastChain& last = lastChain;
  return last.port == &port && last.pid == handle.pid && last.width == handle.width &&
         !last.pointers.empty() && last.expression == expression;
}

// Asks every read of the last chain at once, at the addresses its pointers led to last time;
// true when each pointer still holds what it held then, and `out` then has the end's bytes.
bool ReadAsLastTime(platform::ProcessPort& port, const platform::ProcessHandle& handle,
                    std::span<std::uint8_t> out) {
  const LastChain& last = lastChain;
  const std::size_t pointerSize = static_cast<std::size_t>(handle.width);
  std::vector<std::byte> pointerBytes(last.pointers.size() * pointerSize);
  std::vector<platform::ScatterRead> reads;
  reads.reserve(last.pointers.size() + 2);
  bool fits = true;
  const Address end = EvaluateAddressTerms(last.terms, handle.width, [&](Address at) {
    const std::size_t step = reads.size();
    fits = fits && RangeFitsAddressSpace(handle.width, at, pointerSize);
    reads.push_back({at, std::span(pointerBytes).subspan(step * pointerSize, pointerSize), false});
    return last.pointers[step];
  });
  if (!fits) return false;
  const bool endInBatch = !out.empty() && out.size() <= kLongestEndInBatch;
  if (endInBatch) platform::AppendPageReads(end, std::as_writable_bytes(out), handle.width, reads);
  port.ReadScattered(handle, reads);
  for (std::size_t i = 0; i < last.pointers.size(); ++i) {
    const std::int64_t value = reads[i].ok ? PointerValue(reads[i].out, handle.width) : 0;
    if (value != last.pointers[i]) return false;
  }
  if (!endInBatch) ReadEachByte(port, handle, end, out);
  return true;
}

}  // namespace

void ReadBytesAtExpressionEnd(platform::ProcessPort& port, const platform::ProcessHandle& handle,
                              std::string_view expression, std::span<std::uint8_t> out) {
  if (IsLastChain(port, handle, expression) && ReadAsLastTime(port, handle, out)) return;
  std::vector<std::uint64_t> terms = ParseAddressTerms(expression);
  std::vector<std::int64_t> pointers;
  const Address end = EvaluateAddressTerms(terms, handle.width, [&](Address at) {
    pointers.push_back(ReadPointer(port, handle, at));
    return pointers.back();
  });
  ReadEachByte(port, handle, end, out);
  lastChain = {&port,
               handle.pid,
               handle.width,
               std::string(expression),
               std::move(terms),
               std::move(pointers)};
}

}  // namespace velmora::memory::detail

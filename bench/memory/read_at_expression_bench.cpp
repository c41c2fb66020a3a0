// ReadBytesAtExpression against a literal reading of the rule it keeps: every dereference and
// every byte opens the target, reads and closes it again (open /proc/PID/mem, pread, close).
// Both read eight bytes at chains of 0, 2 and 10 offsets in a live 64-bit helper target; the
// program checks that both give the same bytes, then prints rows per second and their ratio.
// ReadBytesAtExpression is timed twice: reading one expression over and over, as the watch does
// (its reads then go out in one call), and reading a chain it did not read last, by two texts of
// the same chain in turn (one call per dereference).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/rate_reporter.h"
#include "memory/address_expression.h"
#include "memory/process_memory.h"
#include "tests/support/target_process.h"
#include "tests/targets/target_layout.h"

namespace {

using velmora::memory::ByteString;
using velmora::memory::ProcessMemory;
using velmora::platform::Address;
namespace layout = velmora::target_layout;

constexpr std::int32_t kCount = 8;

// One pread of a freshly opened /proc/PID/mem; false when any byte cannot be read.
bool LiteralRead(pid_t pid, Address address, void* out, std::size_t size) {
  const std::string path = "/proc/" + std::to_string(pid) + "/mem";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const ssize_t got = ::pread(fd, out, size, static_cast<off_t>(address));
  ::close(fd);
  return got == static_cast<ssize_t>(size);
}

// The rule read literally for a 64-bit target: 8-byte pointers, one open per read.
ByteString LiteralReadBytesAtExpression(pid_t pid, const std::string& expression) {
  const Address address = velmora::memory::EvaluateAddressExpression(
      expression, velmora::platform::PointerWidth::Bits64, [&](Address at) {
        std::int64_t value = 0;
        return LiteralRead(pid, at, &value, sizeof(value)) ? value : 0;
      });
  ByteString bytes(kCount, 0);
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    std::uint8_t value = 0;
    if (LiteralRead(pid, address + k, &value, 1)) bytes[k] = value;
  }
  return bytes;
}

// A pointer to itself in the target's scratch memory, so ten offsets are ten good dereferences.
constexpr Address kSelfPointer = layout::kScratchAt;

std::string ChainOf(int offsets) {
  switch (offsets) {
    case 0:
      return "600000";
    case 2:
      return "400000+10+0";  // [[0x400000] + 0x10] + 0 = 0x600000
    default: {
      std::string chain = "600800";
      for (int i = 0; i < offsets; ++i) chain += "+0";
      return chain;
    }
  }
}

velmora::test::TargetProcess* target = nullptr;

void BM_ReadBytesAtExpression(benchmark::State& state) {
  const ProcessMemory memory;
  const std::string expression = ChainOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(memory.ReadBytesAtExpression(target->Pid(), expression, kCount));
  }
  state.counters["rows_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The same chain written with and without a leading zero: each reading follows a different text.
void BM_ReadBytesAtFreshExpression(benchmark::State& state) {
  const ProcessMemory memory;
  const std::string expressions[] = {ChainOf(static_cast<int>(state.range(0))),
                                     "0" + ChainOf(static_cast<int>(state.range(0)))};
  std::size_t turn = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        memory.ReadBytesAtExpression(target->Pid(), expressions[turn++ % 2], kCount));
  }
  state.counters["rows_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LiteralBaseline(benchmark::State& state) {
  const std::string expression = ChainOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        LiteralReadBytesAtExpression(static_cast<pid_t>(target->Pid()), expression));
  }
  state.counters["rows_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The floor of any call by process id: one Open and Close of the port, and nothing read.
void BM_PortOpenClose(benchmark::State& state) {
  auto& port = velmora::platform::NativeProcessPort();
  for (auto _ : state) {
    const auto handle = port.Open(target->Pid());
    if (handle) port.Close(*handle);
  }
  state.counters["rows_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ReadBytesAtExpression)->ArgName("offsets")->Arg(0)->Arg(2)->Arg(10);
BENCHMARK(BM_ReadBytesAtFreshExpression)->ArgName("offsets")->Arg(0)->Arg(2)->Arg(10);
BENCHMARK(BM_LiteralBaseline)->ArgName("offsets")->Arg(0)->Arg(2)->Arg(10);
BENCHMARK(BM_PortOpenClose);

// Both readings must give the same bytes, a partly readable range included, and an expression
// read a second time the same bytes as the first.
bool SameBytes(const ProcessMemory& memory, pid_t pid) {
  const std::string expressions[] = {ChainOf(0), ChainOf(2),      ChainOf(10),
                                     "700FFC",   "400000+10+FFC", "10000000+0"};
  bool same = true;
  for (const auto& expression : expressions) {
    const ByteString literal = LiteralReadBytesAtExpression(pid, expression);
    for (int reading = 0; reading < 2; ++reading) {
      if (memory.ReadBytesAtExpression(static_cast<std::uint32_t>(pid), expression, kCount) !=
          literal) {
        std::fprintf(stderr, "different bytes at \"%s\", reading %d\n", expression.c_str(),
                     reading + 1);
        same = false;
      }
    }
  }
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  velmora::test::TargetProcess helper(velmora::platform::PointerWidth::Bits64);
  if (!helper.Ready()) {
    std::fprintf(stderr, "the 64-bit helper target did not start: %s\n", helper.Error().c_str());
    return 1;
  }
  target = &helper;
  const ProcessMemory memory;
  const std::uint64_t self = kSelfPointer;
  if (!memory.WriteBytes(helper.Pid(), kSelfPointer,
                         std::span(reinterpret_cast<const std::uint8_t*>(&self), sizeof(self))) ||
      !SameBytes(memory, static_cast<pid_t>(helper.Pid()))) {
    std::fprintf(stderr, "ReadBytesAtExpression and the literal reading disagree\n");
    return 1;
  }

  velmora::bench::RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const int offsets : {0, 2, 10}) {
    const std::string suffix = "/offsets:" + std::to_string(offsets);
    const double fast = reporter.rates["BM_ReadBytesAtExpression" + suffix];
    const double literal = reporter.rates["BM_LiteralBaseline" + suffix];
    const double fresh = reporter.rates["BM_ReadBytesAtFreshExpression" + suffix];
    if (fast > 0 && literal > 0) {
      std::printf("ratio at %2d offsets: %.1fx (%.0f rows/s against %.0f rows/s)", offsets,
                  fast / literal, fast, literal);
      if (fresh > 0) std::printf("; a chain not read last: %.1fx", fresh / literal);
      std::printf("\n");
    }
  }
  if (const double open = reporter.rates["BM_PortOpenClose"]; open > 0) {
    std::printf("the port's Open and Close alone: %.0f per second\n", open);
  }
  benchmark::Shutdown();
  return 0;
}

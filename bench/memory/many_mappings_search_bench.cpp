// SearchPattern over a 64-bit helper target with 8,000 small mappings (one page each, a free
// page between them), against the same search over the same number of bytes in one mapping:
// the baseline a search that costs O(mappings + bytes) stays close to. The search as it was,
// with one query of the map per region, costs O(mappings^2); it is timed beside the present one
// at 1,000 mappings, where one run of it still takes seconds rather than minutes.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/rate_reporter.h"
#include "memory/process_memory.h"
#include "tests/support/forwarding_port.h"
#include "tests/support/target_process.h"

namespace {

using velmora::memory::ByteString;
using velmora::memory::HitAddressList;
using velmora::memory::ProcessMemory;
using velmora::platform::Address;
using velmora::platform::ProcessHandle;
using velmora::platform::ProcessPort;
using velmora::test::TargetProcess;

constexpr Address kArea = 0x20000000;
constexpr Address kPage = 0x1000;
const ByteString kPattern = {0x5E, 0x1F, 0x77, 0xC3, 0x9A, 0x2B, 0x60, 0xD4};

std::string Hex(std::uint64_t value) {
  char text[20];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
  return text;
}

// The native port with the region walk every backend gets by default: one query per region.
class PerRegionPort final : public velmora::test::ForwardingPort {
 public:
  PerRegionPort() : ForwardingPort(velmora::platform::NativeProcessPort()) {}
  std::vector<velmora::platform::RegionInfo> QueryRegions(const ProcessHandle& handle) override {
    return ProcessPort::QueryRegions(handle);
  }
};

// A target holding `pages` zeroed pages, scattered one mapping each or in one mapping, with
// the pattern at the end of the last page.
std::unique_ptr<TargetProcess> StartTarget(std::uint64_t pages, bool scattered) {
  auto target = std::make_unique<TargetProcess>(velmora::platform::PointerWidth::Bits64);
  if (!target->Ready()) return nullptr;
  const std::string made =
      scattered
          ? target->Command("scatter " + Hex(kArea) + " " + Hex(pages)).value_or("")
          : target->Command("map " + Hex(kArea) + " " + Hex(pages * kPage) + " rw").value_or("");
  const Address last = scattered ? kArea + 2 * kPage * (pages - 1) : kArea + kPage * (pages - 1);
  std::string bytes;
  for (const std::uint8_t b : kPattern) bytes += Hex(0x100 + b).substr(1);
  if (made != "ok" ||
      target->Command("write " + Hex(last + kPage - kPattern.size()) + " " + bytes) != "ok") {
    return nullptr;
  }
  return target;
}

std::unique_ptr<TargetProcess> g_scattered8000, g_single8000, g_scattered1000;

void Search(benchmark::State& state, ProcessPort& port, const TargetProcess& target) {
  const ProcessMemory memory(port);
  HitAddressList hits;
  for (auto _ : state) memory.SearchPattern(target.Pid(), kPattern, hits);
  if (hits.size() != 1) state.SkipWithError("the planted pattern was not found once");
  state.counters["rows_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Scattered8000(benchmark::State& state) {
  Search(state, velmora::platform::NativeProcessPort(), *g_scattered8000);
}
void BM_OneMapping8000Pages(benchmark::State& state) {
  Search(state, velmora::platform::NativeProcessPort(), *g_single8000);
}
void BM_Scattered1000(benchmark::State& state) {
  Search(state, velmora::platform::NativeProcessPort(), *g_scattered1000);
}
void BM_Scattered1000PerRegionQuery(benchmark::State& state) {
  PerRegionPort port;
  Search(state, port, *g_scattered1000);
}

// Timed by the clock: a large mapping is searched on several threads, so the calling thread's
// CPU time would leave out most of its cost.
BENCHMARK(BM_Scattered8000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OneMapping8000Pages)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Scattered1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Scattered1000PerRegionQuery)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  g_scattered8000 = StartTarget(8000, true);
  g_single8000 = StartTarget(8000, false);
  g_scattered1000 = StartTarget(1000, true);
  if (!g_scattered8000 || !g_single8000 || !g_scattered1000) {
    std::fprintf(stderr, "the helper targets could not be set up\n");
    return 1;
  }
  velmora::bench::RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto ms = [&](const char* name) { return 1000.0 / reporter.rates[name]; };
  if (reporter.rates["BM_Scattered8000/real_time"] > 0 &&
      reporter.rates["BM_OneMapping8000Pages/real_time"] > 0) {
    std::printf("8000 mappings: %.1f ms a search, %.2fx the same bytes in one mapping (%.1f ms)\n",
                ms("BM_Scattered8000/real_time"),
                ms("BM_Scattered8000/real_time") / ms("BM_OneMapping8000Pages/real_time"),
                ms("BM_OneMapping8000Pages/real_time"));
  }
  if (reporter.rates["BM_Scattered1000/real_time"] > 0 &&
      reporter.rates["BM_Scattered1000PerRegionQuery/iterations:1/real_time"] > 0) {
    std::printf(
        "1000 mappings: %.1f ms a search, %.0fx faster than one query per region "
        "(%.0f ms)\n",
        ms("BM_Scattered1000/real_time"),
        ms("BM_Scattered1000PerRegionQuery/iterations:1/real_time") /
            ms("BM_Scattered1000/real_time"),
        ms("BM_Scattered1000PerRegionQuery/iterations:1/real_time"));
  }
  benchmark::Shutdown();
  return 0;
}
